#pragma once

#include "base/Edition.h"

#include <QString>
#include <QStringList>

namespace quorda {

// The desktop tool's command line:
//   --port NAME    use NAME in this run (a device path or COM1..COM16) without storing it
//   --edition N    behave as edition N (1, 10, 20, 30, 40, 50) instead of the build's
//   --configurator KIND   only the module configurator for KIND (its launcher parses this;
//                         here it is known so that --help lists it)
struct StartOptions {
    Edition edition = Edition::build();
    QString port;
    bool helpRequested = false;
    QString error; // non-empty: the arguments were refused
    QString helpText;

    static StartOptions parse(const QStringList& arguments);
};

} // namespace quorda
