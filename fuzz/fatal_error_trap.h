// Lets the fuzz targets survive FatalError: the library's calls to it throw FatalErrorReached.
#pragma once

// Thrown in place of ending the process. The targets link with -Wl,--wrap=_Z10FatalErrorv, so
// every call the library makes to FatalError lands in the trap instead.
struct FatalErrorReached {};

// How many times the trap has fired in this process (a target may check it was expected).
extern unsigned long fatalErrorsTrapped;
