/*
 * Turns a settings model into rows, text lines or JSON, and lists the differences between two
 * models. Each of these walks the field table in its own order and skips what dumped() refuses, so
 * a dump and a comparison cover the same settings. Values are worded by formatValue and
 * formatGridLine, which makes a change read like the dump; the JSON form also keeps raw numbers
 * and lists. The models are only read.
 */
#include "config/SettingsDump.h"

#include "config/PageRules.h"
#include "config/SettingLabels.h"

#include <QJsonArray>

namespace quorda::config {
namespace {

QString name(const FieldInfo& info) {
    return QLatin1String(info.name);
}

bool dumped(const FieldInfo& info, int deviceKind) {
    // The code rows' recipients are shown with their rows.
    return !info.view && info.kind != FieldKind::MaskList && fieldShown(info, deviceKind);
}

// Bit i stands for phone i + 1: mask 5 has bits 0 and 2 set and gives phones 1 and 3. Bits above
// the last phone are ignored. The -1 of partition rows would read as every phone, so callers must
// sort it out first.
QList<int> phonesOf(int mask) {
    QList<int> phones;
    for (int i = 0; i < SettingsModel::kPhoneCount; ++i) {
        if (mask & (1 << i))
            phones.append(i + 1);
    }
    return phones;
}

QString formatMask(int mask, Language language) {
    const QList<int> phones = phonesOf(mask);
    // Decided by the list and not by the mask, so a mask with nothing but ignored bits also reads
    // as no phones.
    if (phones.isEmpty())
        return uiText(TextId::ValueNoPhones, language);
    QStringList numbers;
    for (const int phone : phones)
        numbers.append(QString::number(phone));
    return uiText(TextId::ValuePhones, language).arg(numbers.join(QStringLiteral(", ")));
}

// Units are symbols, except the days of the life signal.
QString unitText(const char* unit, Language language) {
    return qstrcmp(unit, "days") == 0 ? uiText(TextId::ValueDays, language)
                                      : QString::fromUtf8(unit);
}

struct GridLine {
    int row;
    GridRow cells;
    int mask; // -1 for partition rows, which have none
};

// The rows of a grid worth showing: any row with a code, a name or recipients.
QList<GridLine> gridLines(const SettingsModel& model, const FieldInfo& info) {
    QList<GridLine> lines;
    const bool partitions = name(info) == QLatin1String("StringGrid2");
    for (int row = 1; row <= info.maximum; ++row) {
        const GridRow cells = partitions ? model.partitionRow(row) : model.codeRow(row);
        const int mask = partitions ? -1 : model.codeMask(row);
        // `mask > 0` leaves out both an empty mask and the -1 of partition rows, while a code row
        // that has nothing but recipients is still shown.
        if (!cells.code.isEmpty() || !cells.name.isEmpty() || mask > 0)
            lines.append({row, cells, mask});
    }
    return lines;
}

// Returns empty rows too, unlike gridLines(): a comparison needs both sides of a row even when one
// has nothing in it.
GridLine gridLine(const SettingsModel& model, const FieldInfo& info, int row) {
    if (name(info) == QLatin1String("StringGrid2"))
        return {row, model.partitionRow(row), -1};
    return {row, model.codeRow(row), model.codeMask(row)};
}

QString formatGridLine(const GridLine& line, Language language) {
    // Both values go into one arg() call, so a "%1" typed into a row's name is shown as it is and
    // not replaced.
    QString text = QStringLiteral("%1 \"%2\"")
                       .arg(line.cells.code.isEmpty() ? uiText(TextId::ValueNoCode, language)
                                                      : line.cells.code,
                            line.cells.name);
    // Zero still counts here: a code row without recipients says so, and a partition row says
    // nothing about them.
    if (line.mask >= 0)
        text += uiText(TextId::ValueSmsTo, language).arg(formatMask(line.mask, language));
    return text;
}

QJsonArray toJson(const QList<int>& values) {
    QJsonArray array;
    for (const int v : values)
        array.append(v);
    return array;
}

} // namespace

QString pageTitle(Page page) {
    // There is no default, so a compiler that checks switches over enums can point at a page
    // without a heading.
    switch (page) {
    case Page::Phones:
        return QStringLiteral("Phone numbers");
    case Page::Input1:
        return QStringLiteral("Input 1");
    case Page::Input2:
        return QStringLiteral("Input 2");
    case Page::Input3:
        return QStringLiteral("Input 3");
    case Page::Input4:
        return QStringLiteral("Input 4");
    case Page::Output:
        return QStringLiteral("Outputs");
    case Page::Tamper:
        return QStringLiteral("Tamper");
    case Page::SupplyMonitor:
        return QStringLiteral("Supply monitor");
    case Page::LifeSignal:
        return QStringLiteral("Life signal");
    case Page::Other:
        return QStringLiteral("Other");
    case Page::Temperature:
        return QStringLiteral("Temperature");
    case Page::Gps:
        return QStringLiteral("GPS");
    case Page::Speed:
        return QStringLiteral("Speed");
    case Page::Lift:
        return QStringLiteral("Lift");
    case Page::Gprs:
        return QStringLiteral("GPRS");
    case Page::CidSms:
        return QStringLiteral("CID/SMS");
    case Page::ClientData:
        return QStringLiteral("Client data");
    }
    return QString();
}

QString formatValue(const SettingsModel& model, const FieldInfo& info, Language language) {
    const QVariant value = model.value(name(info));
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Phone:
        return QStringLiteral("\"%1\"").arg(value.toString());
    case FieldKind::Number: {
        const QString unit = unitText(info.unit, language);
        // A field without a unit is shown as the bare number, with no trailing space.
        return unit.isEmpty() ? QString::number(value.toInt())
                              : QStringLiteral("%1 %2").arg(value.toInt()).arg(unit);
    }
    case FieldKind::Choice: {
        const int index = value.toInt();
        // A stored index may lie outside the list, for example -1; it gets a text of its own and
        // is never used to reach into `items`.
        if (index < 0 || index >= int(info.items.size()))
            return uiText(TextId::ValueNoChoice, language);
        // The items come from the field table as they stand, so their wording does not follow
        // `language`.
        return QString::fromUtf8(info.items[static_cast<std::size_t>(index)]);
    }
    case FieldKind::Flag:
        return uiText(value.toBool() ? TextId::ValueYes : TextId::ValueNo, language);
    case FieldKind::PhoneMask:
        return formatMask(value.toInt(), language);
    case FieldKind::Grid:
        // Counts the rows worth showing, not the size of the grid.
        return uiText(TextId::ValueRows, language).arg(gridLines(model, info).size());
    case FieldKind::MaskList:
        return QString();
    }
    return QString();
}

namespace {

// A plain field adds one row; a grid adds one for each filled line and so possibly none.
void appendRows(const SettingsModel& model, const FieldInfo& info, Language language,
                QList<DumpRow>& rows) {
    if (info.kind != FieldKind::Grid) {
        rows.append({info.page, name(info), settingLabel(info, language),
                     formatValue(model, info, language)});
        return;
    }
    // Row names take the form "StringGrid3/12", the same as in settingChanges(). The last value
    // tells whether the row lacks a code.
    for (const GridLine& line : gridLines(model, info))
        rows.append({info.page, QStringLiteral("%1/%2").arg(name(info)).arg(line.row),
                     gridRowLabel(info, line.row, language), formatGridLine(line, language),
                     line.cells.code.isEmpty()});
}

} // namespace

QList<DumpRow> dumpRows(const SettingsModel& model, int deviceKind, Language language) {
    QList<DumpRow> rows;
    for (const FieldInfo& info : SettingsModel::fields()) {
        if (dumped(info, deviceKind))
            appendRows(model, info, language, rows);
    }
    return rows;
}

QStringList dumpLines(const SettingsModel& model, int deviceKind, Language language) {
    QStringList lines;
    lines.append(uiText(TextId::DumpDeviceKind, language).arg(deviceKind));
    // `page` needs some starting value, and a first field on that very page would get no heading
    // without this flag.
    bool first = true;
    Page page = Page::Phones;
    for (const FieldInfo& info : SettingsModel::fields()) {
        if (!dumped(info, deviceKind))
            continue;
        // A page's heading also when its only field is a grid without rows.
        if (first || info.page != page) {
            lines.append(QStringLiteral("[%1]").arg(pageTitle(info.page, language)));
            page = info.page;
            first = false;
        }
        QList<DumpRow> rows;
        appendRows(model, info, language, rows);
        for (const DumpRow& row : rows)
            lines.append(QStringLiteral("%1: %2").arg(row.label, row.value));
    }
    return lines;
}

// Labels and page titles are English here whatever the user's language, so readers of the JSON can
// rely on them. QJsonObject sorts its keys, so the settings do not keep the order of the field
// table.
QJsonObject dumpJson(const SettingsModel& model, int deviceKind) {
    QJsonObject settings;
    for (const FieldInfo& info : SettingsModel::fields()) {
        if (!dumped(info, deviceKind))
            continue;
        QJsonObject entry{{QStringLiteral("label"), QLatin1String(info.label)},
                          {QStringLiteral("page"), pageTitle(info.page)}};
        const QVariant value = model.value(name(info));
        switch (info.kind) {
        case FieldKind::Text:
        case FieldKind::Phone:
            entry.insert(QStringLiteral("value"), value.toString());
            break;
        case FieldKind::Number:
            entry.insert(QStringLiteral("value"), value.toInt());
            // An empty unit is left out; the pointer itself must not be null.
            if (*info.unit)
                entry.insert(QStringLiteral("unit"), QString::fromUtf8(info.unit));
            break;
        case FieldKind::Choice:
            entry.insert(QStringLiteral("value"), value.toInt());
            // The index alone means little without the field table, so the item's text stands
            // beside it.
            entry.insert(QStringLiteral("text"), formatValue(model, info));
            break;
        case FieldKind::Flag:
            entry.insert(QStringLiteral("value"), value.toBool());
            break;
        case FieldKind::PhoneMask:
            // Written as phone numbers, not as bits: mask 5 becomes [1, 3].
            entry.insert(QStringLiteral("value"), toJson(phonesOf(value.toInt())));
            break;
        case FieldKind::Grid: {
            QJsonArray rows;
            for (const GridLine& line : gridLines(model, info)) {
                QJsonObject row{{QStringLiteral("row"), line.row},
                                {QStringLiteral("code"), line.cells.code},
                                {QStringLiteral("name"), line.cells.name}};
                // A code row without recipients gets an empty list, a partition row no "sms" entry
                // at all.
                if (line.mask >= 0)
                    row.insert(QStringLiteral("sms"), toJson(phonesOf(line.mask)));
                rows.append(row);
            }
            entry.insert(QStringLiteral("value"), rows);
            break;
        }
        // dumped() has already left these fields out; the case keeps the switch complete.
        case FieldKind::MaskList:
            break;
        }
        settings.insert(name(info), entry);
    }
    return QJsonObject{{QStringLiteral("deviceKind"), deviceKind},
                       {QStringLiteral("settings"), settings}};
}

QList<SettingChange> settingChanges(const SettingsModel& a, const SettingsModel& b, int deviceKind,
                                    Language language) {
    QList<SettingChange> changes;
    for (const FieldInfo& info : SettingsModel::fields()) {
        if (!dumped(info, deviceKind))
            continue;
        if (info.kind == FieldKind::Grid) {
            // Goes over all rows, not just the filled ones, so a row that was cleared or newly
            // filled is found as well.
            for (int row = 1; row <= info.maximum; ++row) {
                const GridLine left = gridLine(a, info, row);
                const GridLine right = gridLine(b, info, row);
                // The mask is compared apart from the cells, so a change of recipients alone
                // counts.
                if (left.cells != right.cells || left.mask != right.mask)
                    changes.append({info.page, QStringLiteral("%1/%2").arg(name(info)).arg(row),
                                    gridRowLabel(info, row, language),
                                    formatGridLine(left, language),
                                    formatGridLine(right, language)});
            }
            continue;
        }
        // Compares the stored values and not their wording: two different indexes outside a list
        // are reported although both sides read the same.
        if (a.value(name(info)) != b.value(name(info)))
            changes.append({info.page, name(info), settingLabel(info, language),
                            formatValue(a, info, language), formatValue(b, info, language)});
    }
    return changes;
}

QString formatChange(const SettingChange& change) {
    // All three values are filled in at once, so a "%2" inside a setting's text stays as typed. A
    // changed name reads: Client name: "A" -> "B".
    return QStringLiteral("%1: %2 -> %3").arg(change.label, change.before, change.after);
}

// An empty list means that no dumped setting differs for this device kind; fields that the dump
// leaves out may still differ.
QStringList diffLines(const SettingsModel& a, const SettingsModel& b, int deviceKind,
                      Language language) {
    QStringList lines;
    for (const SettingChange& change : settingChanges(a, b, deviceKind, language))
        lines.append(formatChange(change));
    return lines;
}

} // namespace quorda::config
