#pragma once

#include <string>

namespace brindlet {

// How an export ended, as the export screen shows it: no alert, the alert "Export" or the alert
// "Error with Export", each with the message to show.
struct ExportOutcome {
    enum class Alert { None, Success, Error };
    Alert alert = Alert::None;
    std::string message;

    static ExportOutcome none() { return {}; }
    static ExportOutcome success(std::string message) { return {Alert::Success, std::move(message)}; }
    static ExportOutcome error(std::string message) { return {Alert::Error, std::move(message)}; }
    bool failed() const { return alert == Alert::Error; }
};

inline constexpr const char* kExportSuccessTitle = "Export";
inline constexpr const char* kExportErrorTitle = "Error with Export";

} // namespace brindlet
