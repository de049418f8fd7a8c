#pragma once
// The calibration form: three boxes for E = a + b x + c x². Loaded once with
// the simulation form and only hidden afterwards, so what was typed lasts the run.
#include <QDialog>
#include <QLineEdit>

#include "frontend/core/calibration_import.hpp"

namespace frontend {

class ParamsForm : public QDialog {
public:
    explicit ParamsForm(QWidget* parent);

    CalibrationTexts texts() const;
    void set_texts(const CalibrationTexts& texts);

private:
    QLineEdit* a_ = nullptr;
    QLineEdit* b_ = nullptr;
    QLineEdit* c_ = nullptr;
};

}  // namespace frontend
