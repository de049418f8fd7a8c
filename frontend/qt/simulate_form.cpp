/*
 * Builds the dialog's controls, fills them with defaults and turns the user's actions into calls
 * of the core functions. The controls themselves hold the state: read_inputs() copies their texts
 * into a SimulationInputs, the core functions work on that copy, and show_ratios() puts the
 * isotope rows back. The calibration lives in the ParamsForm, filled either by hand or from a
 * file. The constructor has to run build_controls() before load(), which writes into the controls.
 * OK goes through check, params file and script start, and the first step that fails keeps the
 * form open.
 */
#include "frontend/qt/simulate_form.hpp"

#include <QGroupBox>
#include <fstream>

#include "frontend/core/calibration_import.hpp"
#include "frontend/core/dialog_defaults.hpp"
#include "frontend/core/file_filter.hpp"
#include "frontend/core/isotope_list.hpp"
#include "frontend/core/messages.hpp"
#include "frontend/core/ok_checks.hpp"
#include "frontend/core/params_file.hpp"
#include "frontend/core/script_launch.hpp"
#include "frontend/core/share_out.hpp"
#include "frontend/core/work_folder.hpp"
#include "frontend/qt/locale_format.hpp"
#include "frontend/qt/twips.hpp"
#include "platform/dos_files.hpp"

namespace frontend {
namespace {

QString qt_text(const std::string& text) { return QString::fromStdString(text); }

// The object name is how findChild() reaches a control, so a renamed one is no longer found under
// its old name. The parent goes last, as Qt's widget constructors expect, and owns the new widget.
template <typename Widget, typename... Arguments>
Widget* add(QWidget* parent, const QString& name, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* add_label(QWidget* parent, const char* name, const char* text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = add<QLabel>(parent, name, text);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

QLineEdit* add_box(QWidget* parent, const QString& name, bool right_aligned) {
    auto* box = add<QLineEdit>(parent, name);
    if (right_aligned) box->setAlignment(Qt::AlignRight);
    return box;
}

std::string text_of(const QLineEdit* box) { return box->text().toStdString(); }
// A combo box without a selection (index -1) reads as an empty string, the same value that
// show_ratios() takes for an unused row.
std::string text_of(const QComboBox* box) { return box->currentIndex() < 0 ? "" : box->currentText().toStdString(); }

}  // namespace

SimulateForm::SimulateForm(FrontendServices services) : services_(std::move(services)) {
    setObjectName("SimulateForm");
    setWindowTitle("Spectum Simulation");
    // CustomizeWindowHint drops the default title bar buttons, so just those asked for here
    // remain: a title and a close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    build_controls();
    load();
}

void SimulateForm::build_controls() {
    // The radio buttons' rooms leave out the width of their indicator.
    const TwipsLayout twips(font(), {{"Type of Detector:", 1560},
                                     {"Detector Diameter:", 1560},
                                     {"Source Distance:", 1470},
                                     {"Relative Ratio:", 1275},
                                     {"Backscattering:", 1335},
                                     {"Detector Resolution:", 1680},
                                     {"Detected Isotope(s)", 1800},
                                     {"Contribution", 990},
                                     {"Detected photons:", 1440},
                                     {"Spectrum Channel Range:", 1920},
                                     {"Output Filename:", 1320},
                                     {"From File", 1000},
                                     {"Enter Manually", 1500},
                                     {"inch", 780}});
    // At 15 twips to the pixel this is 533 by 354 pixels; a larger font scales it together with
    // everything placed below.
    setFixedSize(twips.pixels(7995), twips.pixels(5310));

    auto* detector = add<QGroupBox>(this, "Frame2", "Detector");
    // Places inside a group box count from the box's own corner: the label at x 360 in this box,
    // which stands at 240, is 600 twips from the form's left edge.
    twips.place(*detector, 240, 120, 3495, 2655);
    twips.place_label(*add_label(detector, "DetectorType", "Type of Detector:", Qt::AlignHCenter), 360, 270, 1335, 255);
    detectors_ = add<QComboBox>(detector, "Detectors");
    for (const char* name : kDetectorNames) detectors_->addItem(name);
    twips.place(*detectors_, 1920, 240, 950, 315);
    twips.place_label(*add_label(detector, "DetectDiameter", "Detector Diameter:"), 360, 645, 1695, 255);
    diameter_ = add_box(detector, "txtDiameter", false);
    twips.place(*diameter_, 1920, 610, 735, 315);
    diameter_unit_ = add_label(detector, "FlagDiam", "inch");
    twips.place_label(*diameter_unit_, 2715, 655, 495, 225);
    twips.place_label(*add_label(detector, "SourceDistance", "Source Distance:"), 450, 1020, 1245, 255);
    distance_ = add_box(detector, "txtDistance", false);
    twips.place(*distance_, 1920, 990, 735, 315);
    twips.place_label(*add_label(detector, "Flagcm2", "cm"), 2715, 1030, 500, 225);
    twips.place_fitted_label(*add_label(detector, "Static", "Peak/Total", Qt::AlignHCenter), 765, 1320);
    twips.place_fitted_label(*add_label(detector, "Label9", "Relative Ratio:"), 645, 1515);
    peak_ratio_ = add_box(detector, "PeakRatio", false);
    twips.place(*peak_ratio_, 1920, 1380, 735, 315);
    twips.place_label(*add_label(detector, "Backscattering", "Backscattering:"), 585, 1845, 1110, 255);
    backscattering_ = add_box(detector, "txtBackscattering", false);
    twips.place(*backscattering_, 1920, 1800, 735, 315);
    twips.place_label(*add_label(detector, "Flagpercent", "%"), 2715, 1845, 375, 255);
    twips.place_fitted_label(*add_label(detector, "DetectorResolution", "Detector Resolution:"), 240, 2205);
    resolution_ = add_box(detector, "Resolution", false);
    twips.place(*resolution_, 1920, 2170, 735, 315);
    resolution_unit_ = add_label(detector, "Flag", "keV");
    twips.place_label(*resolution_unit_, 2715, 2210, 480, 195);

    auto* calibration = add<QGroupBox>(this, "Frame1", "Calibration Parameters");
    twips.place(*calibration, 240, 2880, 3495, 1095);
    file_option_ = add<QRadioButton>(calibration, "FileOption", "From &File");
    twips.place(*file_option_, 360, 345, 1095, 252);
    file_button_ = add<QPushButton>(calibration, "FileButton", "Browse...");
    twips.place(*file_button_, 1680, 300, 1215, 350);
    parameters_ = add<QRadioButton>(calibration, "Parameters", "Enter &Manually");
    twips.place(*parameters_, 360, 735, 1812, 252);

    auto* sample = add<QGroupBox>(this, "Frame3", "Sample");
    twips.place(*sample, 3960, 120, 3735, 3855);
    twips.place_fitted_label(*add_label(sample, "Label1", "Detected Isotope(s)", Qt::AlignHCenter), 480, 470);
    auto* percentage = add_label(sample, "Label3", "Contribution Percentage");
    percentage->setWordWrap(true);
    twips.place_label(*percentage, 2280, 350, 990, 435);
    // Row i lies 400 twips below the one before: the boxes start at 800 for row 0 and at 2400 for
    // row 4. The percent signs are named from Label4 on, one number per row.
    for (int i = 0; i < kIsotopeRows; ++i) {
        const QString index = "(" + QString::number(i) + ")";
        isotopes_[i] = add<QComboBox>(sample, "Isotope" + index);
        twips.place(*isotopes_[i], 660, 800 + 400 * i, 975, 315);
        ratios_[i] = add_box(sample, "Ratio" + index, true);
        twips.place(*ratios_[i], 2280, 800 + 400 * i, 615, 315);
        auto* unit = add<QLabel>(sample, "Label" + QString::number(4 + i), "%");
        twips.place_fitted_label(*unit, 3000, 860 + 400 * i);
    }
    twips.place_fitted_label(*add_label(sample, "Label2", "Detected photons:"), 480, 3225);
    photons_ = add_box(sample, "PhotonNumber", true);
    twips.place(*photons_, 1920, 3160, 1335, 315);

    twips.place_fitted_label(*add_label(this, "Label10", "Spectrum Channel Range:"), 600, 4260);
    range_ = add_box(this, "txtRange", true);
    twips.place(*range_, 2520, 4200, 855, 315);
    twips.place_fitted_label(*add_label(this, "Output", "Output Filename:"), 4440, 4260);
    outfile_ = add_box(this, "Outfile", true);
    twips.place(*outfile_, 5760, 4200, 1335, 315);
    ok_ = add<QPushButton>(this, "OK", "OK");
    twips.place(*ok_, 2400, 4750, 1335, 372);
    cancel_ = add<QPushButton>(this, "Cancel", "Exit");
    twips.place(*cancel_, 4680, 4750, 1335, 372);

    // activated comes from the user's choice and not from setCurrentIndex(). So show_ratios() can
    // clear a selection without calling isotope_click() again, and load() has to call
    // detectors_click() itself.
    connect(detectors_, &QComboBox::activated, this, [this](int index) { detectors_click(index); });
    for (int i = 0; i < kIsotopeRows; ++i)
        connect(isotopes_[i], &QComboBox::activated, this, [this, i](int) { isotope_click(i); });
    connect(ok_, &QPushButton::clicked, this, [this] { ok_click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
    // clicked is likewise not emitted by setChecked(), which is why load() calls
    // file_option_click() after checking the button.
    connect(file_option_, &QRadioButton::clicked, this, [this] { file_option_click(); });
    connect(parameters_, &QRadioButton::clicked, this, [this] { parameters_click(); });
    connect(file_button_, &QPushButton::clicked, this, [this] { file_button_click(); });
}

void SimulateForm::set_tab_order() {
    QWidget* order[] = {detectors_, diameter_,    distance_,    peak_ratio_, backscattering_, resolution_,
                        file_option_, file_button_, parameters_,
                        isotopes_[0], ratios_[0], isotopes_[1], ratios_[1], isotopes_[2], ratios_[2],
                        isotopes_[3], ratios_[3], isotopes_[4], ratios_[4],
                        photons_, outfile_, ok_, cancel_};
    // Each call links one neighbouring pair, and the next pair begins with the control that ended
    // the last. The calls must run from front to back, or a later one would pull a control out of
    // a link already made.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void SimulateForm::load() {
    // read_inputs(), parameters_click() and file_button_click() use this pointer without a test,
    // so the form is created before anything else happens here.
    params_form_ = new ParamsForm(this);
    set_tab_order();
    file_option_->setChecked(true);
    file_option_click();

    const SimulationInputs initial = initial_inputs(locale_number_format());
    photons_->setText(qt_text(initial.photons));
    detectors_->setCurrentIndex(initial.detector);
    // Fills peak ratio, resolution, diameter and both units for the chosen detector. Distance and
    // backscattering do not depend on the detector and are set separately below.
    detectors_click(initial.detector);
    distance_->setText(qt_text(initial.distance));
    backscattering_->setText(qt_text(initial.backscattering));
    range_->setText(qt_text(initial.range));
    outfile_->setText(qt_text(initial.outfile));
    load_isotope_lists();
}

void SimulateForm::load_isotope_lists() {
    std::vector<std::string> names;
    const auto file = platform::find_file(services_.program_folder, kIsotopeListName);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    // The stream is closed both when the file was not found and when it could not be opened, so
    // one message serves both. The names then stay empty and the form opens all the same.
    if (in.is_open())
        names = parse_isotope_list(in);
    else
        services_.messages.show_message(messages::cannot_read(kIsotopeListName));

    const std::vector<std::string> choices = isotope_choices(names);
    for (QComboBox* box : isotopes_) {
        for (const auto& choice : choices) box->addItem(qt_text(choice));
        // A combo box selects its first entry as soon as one is added; without this line each row
        // would start with a choice the user never made.
        box->setCurrentIndex(-1);
    }
}

// Overwrites whatever was typed into these fields. Choosing the detector that is already selected
// does so too, since activated is emitted even when the index stays the same.
void SimulateForm::detectors_click(int detector) {
    const DetectorSettings settings = detector_settings(detector, locale_number_format());
    peak_ratio_->setText(qt_text(settings.peak_ratio));
    resolution_->setText(qt_text(settings.resolution));
    resolution_unit_->setText(qt_text(settings.resolution_unit));
    diameter_->setText(qt_text(settings.diameter));
    diameter_unit_->setText(qt_text(settings.diameter_unit));
}

// Takes the texts as they stand, without checking or converting them; check_simulation_inputs()
// does that when OK is pressed.
SimulationInputs SimulateForm::read_inputs() const {
    SimulationInputs in;
    in.detector = detectors_->currentIndex();
    in.diameter = text_of(diameter_);
    in.distance = text_of(distance_);
    in.peak_ratio = text_of(peak_ratio_);
    in.backscattering = text_of(backscattering_);
    in.resolution = text_of(resolution_);
    for (int i = 0; i < kIsotopeRows; ++i) {
        in.isotopes[i] = text_of(isotopes_[i]);
        in.ratios[i] = text_of(ratios_[i]);
    }
    in.photons = text_of(photons_);
    in.range = text_of(range_);
    in.outfile = text_of(outfile_);
    // The same three texts serve both radio buttons: an imported file ends up in the calibration
    // form too, so nothing here asks which option is checked.
    const CalibrationTexts calibration = params_form_->texts();
    in.calibration_a = calibration.a;
    in.calibration_b = calibration.b;
    in.calibration_c = calibration.c;
    return in;
}

void SimulateForm::show_ratios(const SimulationInputs& inputs) {
    for (int i = 0; i < kIsotopeRows; ++i) {
        // An emptied isotope, such as after a choice of "(None)", leaves the row without a
        // selection. A row that still has its isotope keeps its selection and gets just its
        // percentage rewritten.
        if (inputs.isotopes[i].empty()) isotopes_[i]->setCurrentIndex(-1);
        ratios_[i]->setText(qt_text(inputs.ratios[i]));
    }
}

// Works on a copy of all inputs, because a choice in one row can change the percentages of the
// others: a lone isotope has 100, and a second one takes a part of it.
void SimulateForm::isotope_click(int row) {
    SimulationInputs inputs = read_inputs();
    share_out_percentages(inputs, row, locale_number_format());
    show_ratios(inputs);
}

void SimulateForm::ok_click() {
    SimulationInputs inputs = read_inputs();
    const OkCheckResult result = check_simulation_inputs(inputs, locale_number_format());
    // Comes before the look at the error, so that the rows show the inputs as the check left them
    // even when OK is refused.
    show_ratios(inputs);
    if (!result.error.empty()) {
        services_.messages.show_message(result.error);
        return;
    }
    // The result is an error text, empty on success. Stopping here keeps the script from starting
    // with a params file that was not written.
    const std::string written = write_params_file(services_.program_folder, result.lines);
    if (!written.empty()) {
        services_.messages.show_message(written);
        return;
    }
    // If the script does not start, the form stays open for another try; the params file is
    // already written by then and is replaced by the next OK.
    if (start_script()) close();
}

bool SimulateForm::start_script() {
    const auto script = platform::find_file(services_.program_folder, kScriptName);
    // A script that is not found and a launcher that reports failure end in the same message
    // below.
    if (script) {
        const LaunchCommand command = script_launch_command(*script, services_.program_folder, services_.terminal,
                                                            services_.programs_folder);
        if (services_.launcher.start(command)) return true;
    }
    services_.messages.show_message(messages::cannot_start(kScriptName));
    return false;
}

void SimulateForm::file_option_click() { file_button_->setEnabled(true); }

void SimulateForm::parameters_click() {
    // Has to come before exec(), which returns only when the calibration form is closed. Its
    // result is not used: after Cancel as after OK, the texts remain in the form and read_inputs()
    // takes them from there.
    file_button_->setEnabled(false);
    params_form_->exec();
}

void SimulateForm::file_button_click() {
    const std::filesystem::path chosen = services_.files.choose_file_to_open(
        kCalibrationDialogTitle, parse_dialog_filter(kCalibrationDialogFilter));
    // An empty path means the user cancelled; caption and calibration stay as they were.
    if (chosen.empty()) return;
    const std::string title = chosen.filename().string();
    // Reading comes before any change, so a file without a usable second line leaves the caption,
    // calibration_file_ and the calibration texts untouched.
    const SecondLine second = read_second_line(chosen, title);
    if (!second.error.empty()) {
        services_.messages.show_message(second.error);
        return;
    }
    calibration_file_ = chosen;
    file_button_->setText(qt_text(title));
    // Starts from the present texts, so that a field the words do not set keeps its value.
    CalibrationTexts texts = params_form_->texts();
    apply_calibration_words(split_words(second.line), texts);
    params_form_->set_texts(texts);
}

}  // namespace frontend
