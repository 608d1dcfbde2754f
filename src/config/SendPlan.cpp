/*
 * Works out the bytes a send has to write to move a module from a known image to a wanted one, and
 * compares what is read back with that plan. planSend() first narrows the target to the chosen
 * settings through chosenImage(), then puts back the protected bytes, and only after that looks
 * for differences, so the positions, the blocks and the change list come from the same final
 * image. Basic area bytes go one by one, widened to whole settings where needed; the area behind
 * them goes in blocks. plannedMismatches() and changedSinceLines() later hold a read-back image
 * against the plan or its starting point.
 */
#include "config/SendPlan.h"

#include "base/DeviceKind.h"
#include "config/ImageLayout.h"
#include "config/WriteVerifier.h"
#include "link/ImageTransfer.h"

#include <set>

namespace quorda::config {
namespace {

// Block b covers the bytes from b * 32 up to b * 32 + 31, so block 40 is 1280 to 1311. planSend()
// and plannedMismatches() must cut the image the same way.
constexpr int kBlockSize = 32;

// Entries that hold one setting over several bytes: a half-sent one would be a value nobody
// chose, so once one of their bytes goes, all go. The zeroed filler and the records are no
// such settings (the records go by block).
bool sentWhole(Encoding encoding) {
    // An encoding not listed falls to false and is sent by its differing bytes alone, so a new
    // encoding that spreads one value over several bytes has to be added here.
    switch (encoding) {
    case Encoding::SecurityCode:
    case Encoding::Number16:
    case Encoding::OutputTime:
    case Encoding::Hour:
    case Encoding::ImageText:
    case Encoding::Phone:
    case Encoding::BrandLabel:
    case Encoding::ServerString:
    case Encoding::AccessPoint:
        return true;
    default:
        return false;
    }
}

// An entry not meant for all kinds counts only where the kind has the extended image.
bool writtenFor(const LayoutEntry& entry, int deviceKind) {
    return entry.kinds == KindRule::All || hasExtendedImage(deviceKind);
}

// Names must match exactly, labels in any case; unknownSettingNames() follows the same rule.
bool matches(const SettingChange& change, const QString& name) {
    return change.name == name || change.label.compare(name, Qt::CaseInsensitive) == 0;
}

// Grid rows are named "StringGrid3/12"; the name before the slash is the grid's.
bool gridRow(const QString& name, QString* grid, int* row) {
    // "StringGrid3/12" gives the grid "StringGrid3" and row 12. A name without a slash, or with
    // something other than a number after it, is no grid row. The row's range is not checked here:
    // that is left to the caller.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    bool ok = false;
    *row = name.mid(slash + 1).toInt(&ok);
    *grid = name.left(slash);
    return ok;
}

// `start` with the chosen changes of `target` applied, through the models, so that a flag
// shares its byte with the unchosen ones as they were.
link::ConfigImage chosenImage(const link::ConfigImage& start, const link::ConfigImage& target,
                              const QList<SettingChange>& chosen, const ImageContext& context) {
    // Both images are decoded in full and only the chosen settings cross over, so `mixed` is the
    // start in every other respect.
    SettingsModel before;
    SettingsModel after;
    DecodeImage(start, before, context);
    DecodeImage(target, after, context);
    SettingsModel mixed = before;
    QStringList names;
    for (const SettingChange& change : chosen)
        names.append(change.name);
    copySettings(after, mixed, names);
    // Only the bytes the chosen settings move are taken: what the encoder would write
    // otherwise for the unchanged settings stays as the module has it.
    link::ConfigImage baseline = start;
    // Encoding the untouched settings over the same start shows what the encoder rewrites by
    // itself. If the module holds 0x07 in a byte and both encodings give 0x03, the byte was not
    // moved by a choice and stays 0x07.
    EncodeImage(before, baseline, context);
    link::ConfigImage encoded = start;
    EncodeImage(mixed, encoded, context);
    link::ConfigImage result = start;
    for (std::size_t p = 0; p < result.size(); ++p) {
        if (encoded[p] != baseline[p])
            result[p] = encoded[p];
    }
    return result;
}

} // namespace

// Out-of-range rows need no check: the model's row getters return an empty row for them and its
// setters ignore them.
void copySettings(const SettingsModel& from, SettingsModel& to, const QStringList& names) {
    for (const QString& name : names) {
        QString grid;
        int row = 0;
        if (!gridRow(name, &grid, &row)) {
            // setReadValue() and not setValue(), which would clamp a number outside its edit range
            // and so send something other than the source model holds.
            to.setReadValue(name, from.value(name));
        } else if (grid == QLatin1String("StringGrid2")) {
            to.setPartitionRow(row, from.partitionRow(row));
        } else {
            // A grid other than StringGrid2 is taken as the code grid. Its recipients sit in a
            // separate array, so the mask has to be copied along with the row.
            to.setCodeRow(row, from.codeRow(row));
            to.setCodeMask(row, from.codeMask(row));
        }
    }
}

SendPlan planSend(const link::ConfigImage& start, const link::ConfigImage& target,
                  const ImageContext& context, bool companyFlag,
                  const std::optional<QStringList>& only, Language language) {
    const int kind = context.deviceKind;
    SendPlan plan;
    plan.start = start;
    link::ConfigImage wanted = target;
    // No list means the whole target; an empty list chooses nothing and leaves the wanted image
    // equal to the start.
    if (only) {
        QList<SettingChange> chosen;
        // Asked without a language, so the labels compared are the English ones whatever
        // `language` is.
        for (const SettingChange& change : imageChanges(start, target, context)) {
            for (const QString& name : *only) {
                if (matches(change, name)) {
                    chosen.append(change);
                    // One match is enough: a change named both by key and by label is still added
                    // once.
                    break;
                }
            }
        }
        wanted = chosenImage(start, target, chosen, context);
    }
    // Protected positions keep the module's bytes whatever the file holds.
    plan.image = imageAfterSend(start, wanted, kind, companyFlag);

    // An ordered set, because lower_bound() below needs the order and a position may be added
    // twice. Protected bytes already equal the start here, so they do not show up as differences.
    std::set<int> positions;
    for (int p = 0; p < link::kBasicAreaSize; ++p) {
        if (plan.image[std::size_t(p)] != start[std::size_t(p)])
            positions.insert(p);
    }
    // Widened bytes are gathered apart, so that they cannot make another entry look changed while
    // the layout is still being walked.
    std::set<int> whole;
    for (const LayoutEntry& entry : imageLayout()) {
        if (entry.width <= 1 || !sentWhole(entry.encoding) || !writtenFor(entry, kind))
            continue;
        // A setting that runs past the basic area is cut at its end; the bytes behind it are
        // covered by the blocks.
        const int end = std::min(entry.offset + entry.width, link::kBasicAreaSize);
        // Finds the first changed byte at or after the entry's start. For an entry at 100 of width
        // 2 with only 101 changed it finds 101, which is below the end 102, so 100 and 101 both
        // go.
        const auto first = positions.lower_bound(entry.offset);
        if (first == positions.end() || *first >= end)
            continue;
        // Widening goes by address and not by difference, so protected positions have to be left
        // out again here.
        for (int p = entry.offset; p < end; ++p) {
            if (!link::ImageTransfer::isProtected(p, companyFlag))
                whole.insert(p);
        }
    }
    positions.insert(whole.begin(), whole.end());
    plan.transfer.positions.assign(positions.begin(), positions.end());

    if (hasExtendedImage(kind)) {
        for (int b = link::ImageTransfer::kFirstExtendedBlock; b < link::ImageTransfer::kBlockCount;
             ++b) {
            // One differing byte sends all 32 bytes of its block.
            const auto from = plan.image.begin() + b * kBlockSize;
            if (!std::equal(from, from + kBlockSize, start.begin() + b * kBlockSize))
                plan.transfer.blocks.push_back(b);
        }
    }
    // Compared with the plan's image and not with `target`, so settings that were not chosen or
    // are protected are not announced as changes.
    plan.changes = imageChanges(start, plan.image, context, language);
    return plan;
}

QStringList unknownSettingNames(const QStringList& names) {
    QStringList unknown;
    for (const QString& name : names) {
        bool known = false;
        QString grid;
        int row = 0;
        const bool isRow = gridRow(name, &grid, &row);
        for (const FieldInfo& info : SettingsModel::fields()) {
            const QString field = QLatin1String(info.name);
            const QString label = QLatin1String(info.label);
            if (info.kind == FieldKind::Grid) {
                // For a grid `maximum` is the number of rows. The bare grid name is not accepted,
                // since changes are named by row.
                const bool rowName = isRow && grid == field && row >= 1 && row <= info.maximum;
                bool rowLabel = false;
                const QString prefix = label + QStringLiteral(" row ");
                if (name.startsWith(prefix, Qt::CaseInsensitive)) {
                    // toInt() reports through rowLabel whether a number follows the prefix: "Event
                    // code row 12" gives 12, "Event code row x" turns it false.
                    const int n = name.mid(prefix.size()).toInt(&rowLabel);
                    rowLabel = rowLabel && n >= 1 && n <= info.maximum;
                }
                known = rowName || rowLabel;
            } else {
                known = field == name || label.compare(name, Qt::CaseInsensitive) == 0;
            }
            if (known)
                break;
        }
        if (!known)
            unknown.append(name);
    }
    return unknown;
}

QStringList changedSinceLines(const link::ConfigImage& start, const link::ConfigImage& readBack,
                              const std::vector<int>& positions, const ImageContext& context,
                              Language language) {
    // Only the given positions are taken from the read-back image, so differences elsewhere are
    // not reported.
    link::ConfigImage module = start;
    for (const int p : positions)
        module[std::size_t(p)] = readBack[std::size_t(p)];
    QStringList lines;
    for (const SettingChange& change : imageChanges(start, module, context, language))
        lines.append(formatChange(change));
    // A byte can differ without any decoded setting changing; the addresses are then named so that
    // the list is not empty.
    if (lines.isEmpty()) {
        QStringList addresses;
        for (const int p : positions)
            addresses.append(QString::number(p));
        lines.append(uiText(TextId::ModuleChangedAddresses, language)
                         .arg(addresses.join(QStringLiteral(", "))));
    }
    return lines;
}

// Looks only at bytes the plan writes; a difference elsewhere in the image is not a mismatch. The
// result holds byte addresses, for blocks too.
QList<int> plannedMismatches(const SendPlan& plan, const link::ConfigImage& readBack) {
    QList<int> mismatches;
    for (const int p : plan.transfer.positions) {
        if (plan.image[std::size_t(p)] != readBack[std::size_t(p)])
            mismatches.append(p);
    }
    for (const int b : plan.transfer.blocks) {
        for (int p = b * kBlockSize; p < (b + 1) * kBlockSize; ++p) {
            if (plan.image[std::size_t(p)] != readBack[std::size_t(p)])
                mismatches.append(p);
        }
    }
    return mismatches;
}

} // namespace quorda::config
