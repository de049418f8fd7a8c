#pragma once
// The simulation dialog, the program's main window: detector, calibration,
// isotopes and output name; OK checks them, writes params.dat into the
// program folder and starts run.sh there.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "frontend/core/services.hpp"
#include "frontend/core/simulation_inputs.hpp"
#include "frontend/qt/params_form.hpp"

namespace frontend {

class SimulateForm : public QWidget {
public:
    explicit SimulateForm(FrontendServices services);

    ParamsForm& params_form() { return *params_form_; }

private:
    void build_controls();
    void set_tab_order();
    void load();
    void load_isotope_lists();

    void detectors_click(int detector);
    void isotope_click(int row);
    void ok_click();
    void file_option_click();
    void parameters_click();
    void file_button_click();

    SimulationInputs read_inputs() const;
    void show_ratios(const SimulationInputs& inputs);
    bool start_script();

    FrontendServices services_;
    ParamsForm* params_form_ = nullptr;
    std::filesystem::path calibration_file_;  // the last file the calibration came from

    QComboBox* detectors_ = nullptr;
    QLineEdit* diameter_ = nullptr;
    QLabel* diameter_unit_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QLineEdit* peak_ratio_ = nullptr;
    QLineEdit* backscattering_ = nullptr;
    QLineEdit* resolution_ = nullptr;
    QLabel* resolution_unit_ = nullptr;
    QRadioButton* file_option_ = nullptr;
    QPushButton* file_button_ = nullptr;
    QRadioButton* parameters_ = nullptr;
    std::array<QComboBox*, kIsotopeRows> isotopes_{};
    std::array<QLineEdit*, kIsotopeRows> ratios_{};
    QLineEdit* photons_ = nullptr;
    QLineEdit* range_ = nullptr;
    QLineEdit* outfile_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace frontend
