/*
 * Passes the arguments to brindletMain and returns its answer as exit status.
 */
#include "BrindletMain.h"

int main(int argc, char** argv) { return brindlet::brindletMain(argc, argv); }
