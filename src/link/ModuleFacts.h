#pragma once

namespace quorda::link {

// What the session knows of the module on the line. The kind is the one the window or
// command works with (a module keeps it at address 255); the version is the one the module
// last reported, or the one a caller was given. Several operations branch on both, and the
// port check of a port that came back compares the kind.
struct ModuleFacts {
    int kind = 0;
    int softwareVersion = 0; // tenths: 28 is 2.8
};

} // namespace quorda::link
