#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorda::config::ui {

// Questions and messages of the configurator. The window asks through this interface so that
// tests can answer without a modal loop; the default shows message boxes.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes/No confirmation; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Information message with an OK button.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    // One line of text (a PIN, a phone number); nullopt when cancelled. A prompter that
    // cannot ask answers as cancelled, so nothing is sent on its behalf.
    virtual std::optional<QString> askText(QWidget* parent, const QString& caption,
                                           const QString& prompt) {
        Q_UNUSED(parent);
        Q_UNUSED(caption);
        Q_UNUSED(prompt);
        return std::nullopt;
    }
};

class MessageBoxPrompter final : public Prompter {
public:
    bool confirm(QWidget* parent, const QString& text) override;
    void inform(QWidget* parent, const QString& text) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    std::optional<QString> askText(QWidget* parent, const QString& caption,
                                   const QString& prompt) override;
};

} // namespace quorda::config::ui
