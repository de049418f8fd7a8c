/*
 * Switches and reads the mirror flag in the shared PageCopy, which surfaces on the same page see
 * alike.
 */
#include "analysis/display/drawing_surface.hpp"

namespace display {

void DrawingSurface::start_mirror() const { page_.mirrored = true; }
void DrawingSurface::stop_mirror() const { page_.mirrored = false; }
bool DrawingSurface::mirrored() const { return page_.mirrored; }

}  // namespace display
