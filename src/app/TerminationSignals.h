#pragma once

class QCoreApplication;

namespace brindlet {

// SIGINT, SIGTERM and SIGHUP end the event loop as closing the window does, so the shutdown
// sequence runs and every changed record is written. A closed pipe or socket becomes an error
// of the write that met it rather than the end of the process.
void quitOnTerminationSignals(QCoreApplication& app);

} // namespace brindlet
