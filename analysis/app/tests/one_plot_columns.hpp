#pragma once
// Where a channel of a 1024-channel spectrum stands in the one-plot frame
// (columns 68..579 showing channels 1..1024), for scripts that click on it.
namespace korlan_test {

// The first column of the frame that shows channel `ch` or a later one.
inline int one_plot_column_of(int ch) {
    for (int x = 68; x <= 579; ++x)
        if (static_cast<int>((x - 68) / 511.0 * 1023 + 1 + 0.5) >= ch) return x;
    return 579;
}

}  // namespace korlan_test
