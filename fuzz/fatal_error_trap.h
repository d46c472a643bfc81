// Lets the fuzz targets survive FatalError: the library's calls to it throw FatalErrorReached.
#pragma once

// Thrown in place of ending the process: the trap is installed as FatalError's handler when
// the program starts, so every call the library makes to FatalError throws this instead.
struct FatalErrorReached {};

// How many times the trap has fired in this process (a target may check it was expected).
extern unsigned long fatalErrorsTrapped;
