#pragma once

#include <QString>

namespace quorda::config {

// The module maker's private access point and server that the "Datanet APN" mode of the
// GPRS page fills in. Held as a value so that tests and other builds can use their own.
struct GprsPresets {
    QString apn;
    QString server;

    static GprsPresets builtIn();
    bool operator==(const GprsPresets&) const = default;
};

} // namespace quorda::config
