#pragma once

#include <QString>

#include <string>

namespace brindlet::toolkit {

// The one crossing between the ledger's texts (UTF-8 in std::string) and the widgets' QString.
inline QString toQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string toStdString(const QString& text) { return text.toStdString(); }

} // namespace brindlet::toolkit
