#include "ui/common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <optional>

namespace quorda::config::ui {
namespace {

// Qt names its catalogs by the language's ISO code.
const char* const kCodes[] = {"hu", "en", "de", "sl"};

// Some languages have only Qt's older full catalog ("qt_sl"), which keeps the standard button
// texts under the button box instead of the platform theme that asks for them today; the
// translator looks there when the theme's own entry is missing.
class CatalogTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        return text;
    }
};

std::unique_ptr<CatalogTranslator>& installed() {
    static std::unique_ptr<CatalogTranslator> translator;
    return translator;
}

std::optional<Language>& loadedLanguage() {
    static std::optional<Language> language;
    return language;
}

} // namespace

bool applyQtTranslations(Language language) {
    if (loadedLanguage() == language)
        return installed() != nullptr;
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    loadedLanguage() = language;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString code = QLatin1String(kCodes[static_cast<int>(language)]);
    auto translator = std::make_unique<CatalogTranslator>();
    // qtbase_xx holds the widgets' texts; where it is missing, the older full catalog qt_xx.
    if (!translator->load(QStringLiteral("qtbase_") + code, folder) &&
        !translator->load(QStringLiteral("qt_") + code, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

} // namespace quorda::config::ui
