#pragma once

#include <QLoggingCategory>

// Failed SQL, for developers: the statement text and the engine's message, never a bound value.
Q_DECLARE_LOGGING_CATEGORY(brindletDb)
