/*
 * Builds a dialog of fixed size with one box for each calibration coefficient and hands their
 * contents over as plain text. The constructor creates the widgets, places them in twips, links
 * the buttons and then fills in starting values; texts and set_texts are the way in and out
 * afterwards. Nothing is checked here, so whoever reads the texts must expect anything a user can
 * type. The widgets belong to their Qt parents, and the members merely point at them.
 */
#include "frontend/qt/params_form.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "frontend/qt/twips.hpp"

namespace frontend {
namespace {

QLabel* add_label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* add_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

ParamsForm::ParamsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ParamsForm");
    setWindowTitle("Calibration Parameters");
    // CustomizeWindowHint drops the default frame buttons, so just the hints named here, title and
    // close, ask for decorations.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const TwipsLayout twips(font(), {{"Calibration function:", 1575},
                                     {"Energy = a + b x NC + c x NC\u00b2", 2300},
                                     {"(NC = Number of channels)", 2200},
                                     {"Parameter a:", 1080},
                                     {"Parameter b:", 1080},
                                     {"Parameter c:", 1080}});
    setFixedSize(twips.pixels(3165), twips.pixels(3600));

    // The labels and boxes are children of the frame, so their positions count from its corner,
    // not the dialog's.
    auto* frame = new QGroupBox(this);
    frame->setObjectName("ManOption");
    twips.place(*frame, 240, 120, 2655, 2775);

    twips.place_label(*add_label(frame, "CalibrationInfo", "Calibration function:"), 240, 240, 1575, 255);
    twips.place_fitted_label(*add_label(frame, "Equation(1)", QString::fromUtf8("Energy = a + b x NC + c x NC\u00b2")),
                             240, 600);
    twips.place_label(*add_label(frame, "Label2", "(NC = Number of channels)"), 360, 840, 2055, 255);
    twips.place_label(*add_label(frame, "aParameter", "Parameter a:"), 240, 1200, 1095, 255);
    twips.place_label(*add_label(frame, "bParameter(1)", "Parameter b:"), 240, 1680, 1455, 255);
    twips.place_label(*add_label(frame, "Label1", "Parameter c:"), 240, 2160, 975, 255);
    a_ = add_box(frame, "aCalibration");
    b_ = add_box(frame, "bCalibration");
    c_ = add_box(frame, "cCalibration");
    twips.place(*a_, 1320, 1200, 1095, 288);
    twips.place(*b_, 1320, 1680, 1095, 288);
    twips.place(*c_, 1320, 2160, 1095, 288);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Ok");
    // A button in a QDialog is auto-default unless told otherwise, and Enter in a box would then
    // press it.
    ok->setAutoDefault(false);
    twips.place(*ok, 480, 3100, 975, 375);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    twips.place(*cancel, 1680, 3100, 975, 375);

    setTabOrder(a_, b_);
    setTabOrder(b_, c_);
    setTabOrder(c_, ok);
    setTabOrder(ok, cancel);

    // Neither button checks nor restores the boxes: both only hide the form.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The starting values make the energy equal the channel number: 0 + 1 x NC + 0 x NC².
    set_texts({"0", "1", "0"});
}

CalibrationTexts ParamsForm::texts() const {
    return {a_->text().toStdString(), b_->text().toStdString(), c_->text().toStdString()};
}

void ParamsForm::set_texts(const CalibrationTexts& texts) {
    a_->setText(QString::fromStdString(texts.a));
    b_->setText(QString::fromStdString(texts.b));
    c_->setText(QString::fromStdString(texts.c));
}

}  // namespace frontend
