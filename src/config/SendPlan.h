#pragma once

#include "base/UiText.h"
#include "config/SettingsDiff.h"
#include "link/PlannedTransfer.h"

#include <QStringList>
#include <optional>

namespace quorda::config {

// What a send from a known starting point writes: only the written positions whose byte
// differs, a setting of several bytes (a text, a phone number, a 16-bit number) whole once any
// of its bytes differs, flag bits by their byte, and for kind 100 the changed blocks of the
// block area whole. Protected positions are never part of it.
struct SendPlan {
    link::TransferPlan transfer;
    // What the module is expected to hold before the send.
    link::ConfigImage start{};
    // What the module holds once the plan is written over the starting point; the image to
    // send (the sequencer's image) and the one a verify compares with.
    link::ConfigImage image{};
    // The settings it changes, as the change list shows them.
    QList<SettingChange> changes;
};

// The plan from `start` (what the module holds) to `target`. With `only`, just the settings
// named there (their names or their labels as "dump" shows them, grid rows as
// "StringGrid3/12" or "Event code row 12", in English) change; the other bytes stay as in
// `start`. The plan's changes name the settings in `language`.
SendPlan planSend(const link::ConfigImage& start, const link::ConfigImage& target,
                  const ImageContext& context, bool companyFlag,
                  const std::optional<QStringList>& only = std::nullopt,
                  Language language = Language::English);

// Copies the settings of `names` (as SettingChange names them; grid rows with their
// recipients) from one model to another, values as they stand.
void copySettings(const SettingsModel& from, SettingsModel& to, const QStringList& names);

// The names among `names` that are no setting (neither a name nor a label).
QStringList unknownSettingNames(const QStringList& names);

// After a refused send: the settings whose value at the differing positions is no longer the
// starting one, "Label: value at the start -> value on the module" each (in `language`);
// addresses that belong to no setting are named as such.
QStringList changedSinceLines(const link::ConfigImage& start, const link::ConfigImage& readBack,
                              const std::vector<int>& positions, const ImageContext& context,
                              Language language);

// The positions of the plan that read back otherwise than planned.
QList<int> plannedMismatches(const SendPlan& plan, const link::ConfigImage& readBack);

} // namespace quorda::config
