// The two forms on Qt's offscreen platform, driven through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "frontend/core/file_filter.hpp"
#include "frontend/qt/simulate_form.hpp"
#include "frontend/tests/offscreen_application.hpp"
#include "frontend/tests/recording_services.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using frontend::SimulateForm;

const fs::path kFixtures = KORLAN_FRONTEND_FIXTURES;

// The initializer runs before main(), which registers the environment in time for its SetUp() to
// create the QApplication ahead of the first test. GoogleTest takes ownership and deletes the
// object; the variable exists just to have the call made.
[[maybe_unused]] const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new frontend::testing::OffscreenApplication);

// Gives each test a fresh folder that serves as the program folder, and recording services in
// place of dialogs and processes. A test prepares files and locale first, then calls open_form(),
// works the controls by their object names, and looks at what the services recorded.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The forms write numbers in the default locale. Fixing it to C makes texts such as "3.5"
        // independent of the machine's settings.
        QLocale::setDefault(QLocale::c());
        fs::copy_file(kFixtures / "isotopes.dat", folder.path() / "isotopes.dat");
        // The script only has to exist, since the form looks for it before launching;
        // RecordingLauncher never runs it.
        folder.write("run.sh", "#!/bin/sh\n");
    }
    // The default locale belongs to the whole process, so a test that switches to de_DE would
    // otherwise pass it on to the next one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The form loads its defaults and the isotope list in its constructor, so changes to the
    // locale or the folder must come before this call. A second call replaces the earlier form.
    SimulateForm& open_form() {
        form = std::make_unique<SimulateForm>(
            frontend::FrontendServices{messages, files, launcher, folder.path(), "", std::nullopt});
        form->show();
        return *form;
    }

    template <typename Widget>
    Widget& control(const char* name) {
        // The type has to match as well as the name. The calibration form is tried second; names
        // such as Label2 exist in both forms, so a test that means the calibration form's label
        // asks params_form() directly.
        Widget* widget = form->findChild<Widget*>(name);
        if (!widget) widget = form->params_form().findChild<Widget*>(name);
        // Throwing ends the test with the missing name, where a null reference would bring down
        // the whole program.
        if (!widget) throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    std::string text(const char* name) {
        // Line edits are looked for before labels and combo boxes. A combo box without a selection
        // yields an empty string.
        if (auto* box = form->findChild<QLineEdit*>(name)) return box->text().toStdString();
        if (auto* box = form->params_form().findChild<QLineEdit*>(name)) return box->text().toStdString();
        if (auto* label = form->findChild<QLabel*>(name)) return label->text().toStdString();
        if (auto* combo = form->findChild<QComboBox*>(name)) return combo->currentText().toStdString();
        throw std::runtime_error(std::string("no control ") + name);
    }
    // Sets the text in one step without key events. That is enough for the main form, which
    // connects nothing to its line edits.
    void type(const char* name, const char* value) { control<QLineEdit>(name).setText(value); }
    void choose(const char* combo_name, const char* entry) {
        auto& combo = control<QComboBox>(combo_name);
        const int index = combo.findText(entry);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the old selection.
        ASSERT_GE(index, 0) << entry;
        // Both steps are needed: setCurrentIndex() does not emit activated, and the handlers read
        // the controls, so the new index must be in place before the signal.
        combo.setCurrentIndex(index);
        emit combo.activated(index);  // as a user's choice does
    }
    std::vector<std::string> entries(const char* combo_name) {
        auto& combo = control<QComboBox>(combo_name);
        std::vector<std::string> list;
        for (int i = 0; i < combo.count(); ++i) list.push_back(combo.itemText(i).toStdString());
        return list;
    }
    // Runs `inside` while the calibration form is shown modally, then clicks `button` on it.
    void with_params_form_open(const std::function<void(frontend::ParamsForm&)>& inside, const char* button) {
        frontend::ParamsForm& params = form->params_form();
        // The click at the end opens the form with exec() and does not return until it closes.
        // This timer is therefore set beforehand and fires inside the dialog's own event loop.
        // Capturing by reference works because the locals live until that click returns.
        QTimer::singleShot(0, [&] {
            inside(params);
            params.findChild<QPushButton*>(button)->click();
        });
        // With the calibration form as context, the call is dropped if that form is destroyed
        // first.
        QTimer::singleShot(5000, &params, &QDialog::reject);  // never hang the run
        control<QRadioButton>("Parameters").click();
    }

    testing_support::TempFolder folder;
    frontend::testing::RecordingMessages messages;
    frontend::testing::ScriptedFileChooser files;
    frontend::testing::RecordingLauncher launcher;
    // Declared last and so destroyed first: the form refers to the services and uses the folder
    // above, which have to outlive it.
    std::unique_ptr<SimulateForm> form;
};

TEST_F(FormTest, CaptionsAndDefaultsAfterLoad) {
    open_form();
    EXPECT_EQ(form->windowTitle(), "Spectum Simulation");
    EXPECT_EQ(form->params_form().windowTitle(), "Calibration Parameters");
    EXPECT_EQ(control<QGroupBox>("Frame2").title(), "Detector");
    EXPECT_EQ(control<QGroupBox>("Frame1").title(), "Calibration Parameters");
    EXPECT_EQ(control<QGroupBox>("Frame3").title(), "Sample");
    EXPECT_EQ(control<QRadioButton>("FileOption").text(), "From &File");
    EXPECT_EQ(control<QRadioButton>("Parameters").text(), "Enter &Manually");
    EXPECT_EQ(control<QPushButton>("FileButton").text(), "Browse...");
    EXPECT_EQ(control<QPushButton>("OK").text(), "OK");
    EXPECT_EQ(control<QPushButton>("Cancel").text(), "Exit");

    const std::pair<const char*, const char*> expected[] = {
        {"Detectors", "Ge"},       {"txtDiameter", "3.5"}, {"FlagDiam", "cm"},      {"txtDistance", "5"},
        {"PeakRatio", "1"},        {"txtBackscattering", "2"}, {"Resolution", "2.2"}, {"Flag", "keV"},
        {"PhotonNumber", "2000000"}, {"txtRange", "4096"},  {"Outfile", "Outfile.sth"}, {"aCalibration", "0"},
        {"bCalibration", "1"},     {"cCalibration", "0"},  {"Label10", "Spectrum Channel Range:"},
        {"Output", "Output Filename:"}, {"Label1", "Detected Isotope(s)"},
    };
    // The name in the failure text tells which entry of the table differs. The three calibration
    // fields come from the calibration form, the rest from the main form.
    for (const auto& [name, value] : expected) EXPECT_EQ(text(name), value) << name;

    EXPECT_TRUE(control<QRadioButton>("FileOption").isChecked());
    EXPECT_TRUE(control<QPushButton>("FileButton").isEnabled());
    EXPECT_FALSE(form->params_form().isVisible());
    EXPECT_EQ(entries("Detectors"), (std::vector<std::string>{"Ge", "NaI", "BaF"}));
    // "(None)" is put in front of the names from the list file. It can be chosen but is not
    // preselected, hence the empty texts below.
    const std::vector<std::string> isotopes = {"(None)", "Am241", "Ba133", "Co60", "Cs137", "Na22"};
    for (const char* name : {"Isotope(0)", "Isotope(1)", "Isotope(2)", "Isotope(3)", "Isotope(4)"}) {
        EXPECT_EQ(entries(name), isotopes) << name;
        EXPECT_EQ(text(name), "") << name;
    }
    // Loading with all files present must not bring up a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FormTest, EveryLabelReadsAsTheDialogSpellsIt) {
    open_form();
    const std::pair<const char*, const char*> simulate_labels[] = {
        {"DetectorType", "Type of Detector:"},
        {"DetectDiameter", "Detector Diameter:"},
        {"SourceDistance", "Source Distance:"},
        {"Flagcm2", "cm"},
        {"Static", "Peak/Total"},
        {"Label9", "Relative Ratio:"},
        {"Backscattering", "Backscattering:"},
        {"Flagpercent", "%"},
        {"DetectorResolution", "Detector Resolution:"},
        {"Label3", "Contribution Percentage"},
        {"Label4", "%"}, {"Label5", "%"}, {"Label6", "%"}, {"Label7", "%"}, {"Label8", "%"},
        {"Label2", "Detected photons:"},
    };
    // Searched with findChild() instead of text(), which would return a line edit of the same name
    // before a label.
    for (const auto& [name, caption] : simulate_labels) {
        auto* label = form->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), caption) << name;
    }
    const std::pair<const char*, const char*> params_labels[] = {
        {"CalibrationInfo", "Calibration function:"},
        {"Equation(1)", "Energy = a + b x NC + c x NC\xc2\xb2"},
        {"Label2", "(NC = Number of channels)"},
        {"aParameter", "Parameter a:"},
        {"bParameter(1)", "Parameter b:"},
        {"Label1", "Parameter c:"},
    };
    for (const auto& [name, caption] : params_labels) {
        auto* label = form->params_form().findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), caption) << name;
    }
    EXPECT_EQ(form->params_form().findChild<QPushButton*>("Ok")->text(), "OK");
    EXPECT_EQ(form->params_form().findChild<QPushButton*>("Cancel")->text(), "Cancel");
}

TEST_F(FormTest, TabOrderFollowsTheDialogsReadingOrder) {
    open_form();
    const char* order[] = {"Detectors",  "txtDiameter", "txtDistance", "PeakRatio",  "txtBackscattering",
                           "Resolution", "FileOption",  "FileButton",  "Parameters", "Isotope(0)",
                           "Ratio(0)",   "Isotope(1)",  "Ratio(1)",    "Isotope(2)", "Ratio(2)",
                           "Isotope(3)", "Ratio(3)",    "Isotope(4)",  "Ratio(4)",   "PhotonNumber",
                           "Outfile",    "OK",          "Cancel"};
    QWidget* widget = &control<QWidget>(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        widget = widget->nextInFocusChain();
        // The focus chain also holds labels, group boxes, the window itself and Qt's unnamed inner
        // widgets, which are passed over. A named control that takes the focus is not skipped, so
        // a stray one between two listed neighbours fails the comparison.
        while (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() == nullptr ||
               widget->objectName().isEmpty())
            widget = widget->nextInFocusChain();
        EXPECT_EQ(widget->objectName().toStdString(), order[i]);
    }
}

TEST_F(FormTest, EveryDetectorChoiceResetsItsDefaults) {
    const struct {
        const char* locale;
        const char* detector;
        const char* resolution;
        const char* resolution_unit;
        const char* diameter;
        const char* diameter_unit;
    } cases[] = {
        {"C", "NaI", "8", "%", "2", "inch"},    {"C", "BaF", "12", "%", "3", "inch"},
        {"C", "Ge", "2.2", "keV", "3.5", "cm"}, {"de_DE", "Ge", "2,2", "keV", "3,5", "cm"},
    };
    for (const auto& c : cases) {
        // Set before the form is built, because the constructor already fills in the first
        // detector's numbers.
        QLocale::setDefault(QLocale(c.locale));
        open_form();
        // None of the typed values equals an expected one, so a match below shows that the choice
        // rewrote the field. For Ge this also covers choosing the detector that is already
        // selected.
        type("PeakRatio", "3");
        type("Resolution", "9");
        type("txtDiameter", "9");
        choose("Detectors", c.detector);
        EXPECT_EQ(text("PeakRatio"), "1") << c.detector;
        EXPECT_EQ(text("Resolution"), c.resolution) << c.detector;
        EXPECT_EQ(text("Flag"), c.resolution_unit) << c.detector;
        EXPECT_EQ(text("txtDiameter"), c.diameter) << c.detector;
        EXPECT_EQ(text("FlagDiam"), c.diameter_unit) << c.detector;
    }
}

TEST_F(FormTest, IsotopeChoicesShareOutThePercentages) {
    open_form();
    choose("Isotope(0)", "Co60");
    EXPECT_EQ(text("Ratio(0)"), "100");
    choose("Isotope(1)", "Cs137");
    choose("Isotope(2)", "Na22");
    // Three chosen rows share the 100 percent: 100 / 3 gives 33.33 with two decimals.
    EXPECT_EQ(text("Ratio(1)"), "33.33");
    // Although "(None)" is an entry of the list, the row must end without a selection: index -1,
    // not the index of that entry.
    choose("Isotope(2)", "(None)");
    EXPECT_EQ(text("Isotope(2)"), "");
    EXPECT_EQ(text("Ratio(2)"), "");
    EXPECT_EQ(control<QComboBox>("Isotope(2)").currentIndex(), -1);
}

// Once every chosen row holds its percentage, a further choice in one of them
// leaves all percentages as the user typed them.
TEST_F(FormTest, AChoiceInRowsThatAllHaveTheirPercentageChangesNone) {
    open_form();
    choose("Isotope(0)", "Co60");
    choose("Isotope(1)", "Cs137");
    type("Ratio(0)", "60");
    type("Ratio(1)", "40");
    // The percentage belongs to the row, not to the isotope: Na22 takes over the 40 typed for
    // Cs137, and Am241 the 60 typed for Co60.
    choose("Isotope(1)", "Na22");
    choose("Isotope(0)", "Am241");
    EXPECT_EQ(text("Ratio(0)"), "60");
    EXPECT_EQ(text("Ratio(1)"), "40");
    EXPECT_EQ(text("Ratio(2)"), "");
    control<QPushButton>("OK").click();
    EXPECT_TRUE(messages.shown.empty());
    const std::string file = folder.read("params.dat");
    // The part looked for begins with the number of isotopes, followed by name and share in turn.
    // Shares are fractions of one, so 60 percent is written as 0.6.
    EXPECT_NE(file.find("\r\n2\r\nAm241\r\n0.6\r\nNa22\r\n0.4\r\n"), std::string::npos) << file;
}

TEST_F(FormTest, ParamsFormIsModalAndKeepsWhatWasTyped) {
    open_form();
    bool was_shown_modally = false;
    with_params_form_open(
        [&](frontend::ParamsForm& params) {
            // Noted inside the callback, since the form is visible only while exec() runs. The
            // flag also shows that the callback ran at all.
            was_shown_modally = params.isVisible() && params.isModal();
            params.findChild<QLineEdit*>("aCalibration")->setText("12.5");
        },
        "Cancel");
    EXPECT_TRUE(was_shown_modally);
    EXPECT_FALSE(form->params_form().isVisible());
    // Cancel closes the form but does not take back the typed text.
    EXPECT_EQ(text("aCalibration"), "12.5");
    // The choice of manual entry outlasts the dialog, so browsing stays off until "From File" is
    // clicked again.
    EXPECT_FALSE(control<QPushButton>("FileButton").isEnabled());

    with_params_form_open([](frontend::ParamsForm& params) { params.findChild<QLineEdit*>("cCalibration")->setText("1E-06"); },
                          "Ok");
    // The first opening's value must survive a second one that edits another field.
    EXPECT_EQ(text("aCalibration"), "12.5");
    EXPECT_EQ(text("cCalibration"), "1E-06");

    control<QRadioButton>("FileOption").click();
    EXPECT_TRUE(control<QPushButton>("FileButton").isEnabled());
}

TEST_F(FormTest, BrowseImportsLineTwoOfTheChosenFile) {
    open_form();
    auto& button = control<QPushButton>("FileButton");

    files.answers = {fs::path()};  // cancelled
    button.click();
    EXPECT_EQ(files.last_title, "Calibration Paramaters File");
    ASSERT_EQ(files.last_filters.size(), 2u);
    // A cancelled dialog changes neither the caption nor the calibration.
    EXPECT_EQ(button.text(), "Browse...");
    EXPECT_EQ(text("aCalibration"), "0");

    files.answers = {kFixtures / "one_line.sth"};
    button.click();
    // Comparing the whole list also shows that the cancel before it gave no message.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Error! The file one_line.sth has no second line."});
    EXPECT_EQ(button.text(), "Browse...");

    files.answers = {kFixtures / "simulated.sth"};
    button.click();
    EXPECT_EQ(button.text(), "simulated.sth");
    // The three values on the file's second line go to a, b and c in that order and keep their
    // spelling, exponent included.
    EXPECT_EQ(text("aCalibration"), "1.25");
    EXPECT_EQ(text("bCalibration"), "0.5001");
    EXPECT_EQ(text("cCalibration"), "1.2E-07");
    // Still the one message from the file before: a successful import shows none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(FormTest, OkWritesParamsDatAndStartsTheScriptInTheProgramFolder) {
    open_form();
    choose("Isotope(0)", "Co60");
    choose("Isotope(1)", "Cs137");
    control<QPushButton>("OK").click();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(folder.read("params.dat"),
              "Outfile.sth\r\n4096\r\n1\r\n0\r\n1\r\n0\r\n3.5\r\n5\r\n1\r\n2\r\n2.2\r\n2000000\r\n"
              "2\r\nCo60\r\n0.5\r\nCs137\r\n0.5\r\n");
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, "/bin/sh");
    // No terminal in the test: the script is told so.
    EXPECT_EQ(launcher.started[0].arguments,
              (std::vector<std::string>{(folder.path() / "run.sh").string(), "--no-terminal"}));
    EXPECT_EQ(launcher.started[0].working_folder, folder.path());
    EXPECT_EQ(launcher.started[0].console_log, folder.path() / "run.log");  // shown in a window of ours
    EXPECT_FALSE(form->isVisible());  // the dialog ends at once
}

TEST_F(FormTest, ARefusedOkLeavesTheFormOpenAndWritesNothing) {
    open_form();
    control<QPushButton>("OK").click();
    // No isotope is chosen yet, so the percentages add up to 0.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Error! Ratio percentages add up to 0! It must be 100."});

    choose("Isotope(0)", "Co60");
    choose("Isotope(1)", "Co60");
    control<QPushButton>("OK").click();
    // The first refusal is still in the list, so only the newest message is compared.
    EXPECT_EQ(messages.shown.back(), "Error! This isotope is already given.");

    // Two refusals have gone by, and neither may have reached the writing of the file or the
    // launcher.
    EXPECT_FALSE(folder.exists("params.dat"));
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FormTest, AScriptThatCannotBeStartedIsAMessageAndTheFormStays) {
    open_form();
    choose("Isotope(0)", "Co60");
    // The script exists here but the launcher reports failure; further down the launcher would
    // succeed but the script is gone. Both must lead to a message and an open form.
    launcher.succeeds = false;
    control<QPushButton>("OK").click();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Error! The script run.sh cannot be started."});
    EXPECT_TRUE(form->isVisible());

    fs::remove(folder.path() / "run.sh");
    launcher.succeeds = true;
    control<QPushButton>("OK").click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(launcher.started.size(), 1u);  // only the failed start above
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FormTest, MissingIsotopeListIsAMessageAndOnlyNoneIsOffered) {
    // SetUp() has copied the list already; it must go before open_form(), which reads it.
    fs::remove(folder.path() / "isotopes.dat");
    open_form();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Error! The file isotopes.dat cannot be read."});
    EXPECT_EQ(entries("Isotope(0)"), std::vector<std::string>{"(None)"});
}

// Every control lies inside its container and has room for its whole text.
void expect_nothing_cut_off(const QWidget& form) {
    for (const QWidget* child : form.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if the form did, which lets the
        // calibration form be checked while it is still hidden. Unnamed children are Qt's own
        // parts.
        if (!child->isVisibleTo(&form) || child->objectName().isEmpty()) continue;
        const QWidget* parent = child->parentWidget();
        const std::string name = child->objectName().toStdString();
        EXPECT_TRUE(parent->rect().contains(child->geometry())) << name << " outside its container";
        if (qobject_cast<const QLabel*>(child) || qobject_cast<const QRadioButton*>(child)) {
            EXPECT_GE(child->width(), child->sizeHint().width()) << name << " too narrow";
        }
        if (const auto* button = qobject_cast<const QPushButton*>(child)) {
            EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << name << " too narrow";
        }
        if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->wordWrap()) {
            // Uses the room the text needs, not the label's geometry, which may be wider than the
            // text. Only direct children of the same parent are compared, because their positions
            // count from the same corner.
            const QRect text_area(label->pos(), label->sizeHint());
            for (const QWidget* box : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<const QLineEdit*>(box) || qobject_cast<const QComboBox*>(box)) {
                    EXPECT_FALSE(text_area.intersects(box->geometry()))
                        << name << " runs under " << box->objectName().toStdString();
                }
        }
        if (qobject_cast<const QComboBox*>(child) || qobject_cast<const QLineEdit*>(child)) {
            EXPECT_GE(child->height(), child->minimumSizeHint().height()) << name << " too low";
        }
    }
}

TEST_F(FormTest, ScreenshotsShowEveryControlWhole) {
    open_form();
    choose("Isotope(0)", "Co60");
    choose("Isotope(1)", "Cs137");
    // Two rows are filled first, so the check and the picture cover a form in use.
    expect_nothing_cut_off(*form);
    expect_nothing_cut_off(form->params_form());

    const fs::path out = KORLAN_SCREENSHOT_FOLDER;
    // save() returns false when it cannot write the picture, for instance because the folder is
    // missing, and that fails the test.
    EXPECT_TRUE(form->grab().save(QString::fromStdString((out / "simulate_form.png").string())));
    // show() returns at once, unlike the exec() behind the radio button, so the picture can be
    // taken without a timer.
    form->params_form().show();
    EXPECT_TRUE(form->params_form().grab().save(QString::fromStdString((out / "params_form.png").string())));
    form->params_form().hide();
}

}  // namespace
