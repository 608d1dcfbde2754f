#include "config/ui/EditionBranding.h"

#include "config/SettingsModel.h"

namespace quorda::config::ui {

QString editionTitle(int edition) {
    switch (edition) {
    case 10:
        return QStringLiteral("Kambrix PRG");
    case 20:
        return QStringLiteral("Gravlyn GSM");
    case 30:
        return QStringLiteral("Dunix PRG");
    case 50:
        return QStringLiteral("Sorvane software");
    default:
        return QStringLiteral("MirtRead programer_ V2.3");
    }
}

// Edition 50 has no case here and shows the company text, as unknown codes do.
QString editionBrandText(int edition, const QString& company) {
    switch (edition) {
    case 10:
        return QStringLiteral("Kambrix");
    case 20:
        return {};
    case 30:
        return QStringLiteral("Brisk-Haven");
    default:
        return company;
    }
}

void applyEditionPresets(SettingsModel& model, int edition) {
    if (edition != 20)
        return;
    // The fourth type ("03/ …") and inverted operation for the four inputs and the tamper.
    constexpr int kAreaType = 3;
    const struct {
        const char* text;
        const char* type;
        const char* inverted;
        const char* value;
    } areas[] = {
        {"riasztas", "ComboBox1", "CheckBox1", "Area #1"},
        {"riasztas2", "ComboBox2", "CheckBox2", "Area #2"},
        {"riasztas3", "ComboBox3", "CheckBox3", "Area #3"},
        {"riasztas4", "ComboBox4", "CheckBox4", "Area #4"},
        {"riasztas9", "ComboBox9", "CheckBox9", "Area #3 or Tamper"},
    };
    for (const auto& area : areas) {
        model.setValue(QString::fromLatin1(area.text), QString::fromLatin1(area.value));
        model.setValue(QString::fromLatin1(area.type), kAreaType);
        model.setValue(QString::fromLatin1(area.inverted), true);
    }
    model.setValue(QStringLiteral("SpinKI1"), 1);
    model.setValue(QStringLiteral("SpinEdit5"), 2);
}

} // namespace quorda::config::ui
