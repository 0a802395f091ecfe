// The game's texts (UTF-8) on Qt widgets and back, and the colour of a control as a style.
#pragma once

#include <QString>
#include <string>

namespace matgo {

inline QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toGameText(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace matgo
