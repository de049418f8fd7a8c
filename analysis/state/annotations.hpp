#pragma once
// What the annotations of the plots keep until the next PostScript copy
// exports them: the record of each item drawn and the sizes in use.
#include <cstdint>
#include <string>
#include <vector>

namespace state {

struct AnnotationSizes {
    std::int16_t label_size = 0, text_size = 0;
};

struct Annotations {
    std::vector<std::string> labels, texts;  // one record an item, oldest first
    AnnotationSizes sizes;
};

}  // namespace state
