/*
 * Builds the number format from the decimal sign of Qt's default locale.
 */
#include "frontend/qt/locale_format.hpp"

#include <QLocale>

namespace frontend {

NumberFormat locale_number_format() { return {QLocale().decimalPoint().toStdString()}; }

}  // namespace frontend
