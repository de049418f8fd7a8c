#pragma once
// The state of one FIT command and its steps, shared by the marking and
// fitting (fit_command.cpp) and the result menu with the walk over further
// spectra (fit_result_menu.cpp).
#include <array>
#include <cstdint>
#include <span>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/display/services.hpp"
#include "analysis/peaks/core/fitted_peak_quantities.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_marks.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

class FitSession {
public:
    FitSession(state::Records& records, display::Services& services, const MultipletFit& multiplet_fit);
    void run();
    bool redraw_slot() const { return redraw_slot_; }

private:
    void run_pass();
    enum class Next { menu, end_of_spectrum, end_command };

    // Marking (fit_command.cpp).
    bool read_limits();
    bool zoom_calibration_window();
    void set_up_spectrum();
    void take_slot_frame();
    void take_calibration();
    bool take_peaks();
    bool mark_peaks_by_hand();
    void order_marks();
    void cut_range();
    bool choose_background(bool later_spectrum);
    bool fit(bool improve);
    void show_display(bool after_new_fit);
    void show_chi() const;
    bool fit_and_show(bool later_spectrum);
    void fill_work_spectrum() const;
    void show_spectrum_number() const;

    // Result menu and further spectra (fit_result_menu.cpp).
    Next result_menu();
    void individual_view(std::int16_t button);
    void label_xray_lines(std::int16_t button);
    void record_results();
    Next expand_view(std::int16_t button);
    void copy_to_postscript();
    bool end_of_spectrum();   // true: go on with the next spectrum
    void finish_postscript();
    bool next_spectrum();     // false: no spectrum left
    bool take_next_spectrum();

    int low() const { return marks_[1]; }
    int high() const { return marks_[static_cast<std::size_t>(n_)]; }
    float centroid_channel(int peak) const;
    // Energy, FWHM and area of fitted peak `peak` (1-based).
    FittedPeakQuantities fitted_peak(int peak) const;
    // The plot worked on.
    const display::PlotView& plot_view() const { return plot_; }

    // Arguments.
    state::Records& records_;
    display::Services& services_;
    const display::DrawingSurface surface_;  // over the records' page copy
    std::int16_t& colour_;
    std::int32_t& slot_;
    const state::BackgroundSet& backgrounds_;
    bool& apply_to_all_;
    const std::int16_t& loaded_count_;
    const state::OpenReports& reports_;
    float& calibration_peak_channel_;
    state::LabelRecords& labels_;
    state::FitSettings& fit_;
    const MultipletFit& multiplet_fit_;

    MarkList marks_{}, saved_marks_{}, percents_{};
    int n_ = 0;
    int spectrum_ = 0, first_spectrum_ = 0;
    // The spectrum's frame, window, counts limits, Y-scale mode and calibration (a, b, c only).
    display::PlotView plot_{{}, 0, 0, 0, 0, 0, {0.0f, 0.0f, 0.0f}};
    std::int16_t first_view_low_ = 0, first_view_high_ = 0;
    std::int16_t bg_count_ = 0;
    std::array<float, 6> background_{};
    std::array<float, 54> parameters_{}, errors_{};
    std::array<float, 18> height_width_errors_{};  // of each peak's height x width, from the covariance
    float chi_ = 0.0f;
    int peaks_ = 0;
    float area_factor_ = 0.0f;
    bool linear_case_ = false;
    bool calibration_ = false, zoom_used_ = false, zoom_window_set_ = false, redraw_slot_ = false;
    bool individual_ = false, menu_drawn_ = false, postscript_opened_ = false;
    std::int16_t last_button_ = 1;
    std::int16_t saved_window_low_ = 0, saved_window_high_ = 0;
    int ispec_ = 1, spectra_to_do_ = 1;
    bool all_loaded_ = false;
};

}  // namespace peaks
