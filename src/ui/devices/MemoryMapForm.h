#pragma once

#include "base/UiText.h"
#include "devices/MemoryMap.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;

namespace quorda::devices {
class DeviceSession;
}

namespace quorda::devices::ui {

// The controls of a device window over a memory map (the GPRS communicator, kind 30, and
// the converter, kind 50), made from the map's fields: each control is named as its field
// (the account code's is "clientCode"), takes what the field can hold, and marks its field
// edited when the user changes it. The form moves values between the controls and the
// session's memory: showValues fills every control, editedValues gives what the user changed
// since then, so a send carries only that. The form also gives the captions and the choices'
// items in the window's language. A window places the controls and keeps what is its own
// (the message rows' captions, controls and buttons of its own, its checks before a send).
class MemoryMapForm : public QObject {
    Q_OBJECT
public:
    // One event message: the switch "<field>On" and its digits.
    struct MessageRow {
        QString name;
        QCheckBox* box = nullptr;
        QLineEdit* text = nullptr;
    };
    // What every such window has under its fields.
    struct TransferBar {
        QProgressBar* progress = nullptr;
        QLabel* message = nullptr;
        QPushButton* send = nullptr;
        QPushButton* read = nullptr;
        QPushButton* stop = nullptr;
        QPushButton* quit = nullptr;

        void setTexts(Language language) const;
        // Send and read.
        void enable(bool enabled) const;
        // Starts a read, or with a form a send of what its user changed; false while the
        // session is busy.
        bool start(DeviceSession& session, const MemoryMapForm* form) const;
    };
    // Whether the user changes a choice from the window or it only shows the device's.
    enum class Use { Edit, ShowOnly };

    MemoryMapForm(const MemoryMap& map, QObject* parent);

    // The controls of the map's fields, made in the order of the calls (the focus goes in
    // that order). A choice's items are the "|"-separated parts of items (setLanguage).
    QComboBox* choice(const QString& field, TextId items, QWidget* parent, Use use = Use::Edit);
    QLineEdit* digits(const QString& field, QWidget* parent);
    QLineEdit* text(const QString& field, QWidget* parent);
    QSpinBox* number(const QString& field, QWidget* parent);
    // The message fields named, in that order; every message field of the map in its order
    // if none are named. Each row starts switched off, with the default message.
    QList<MessageRow> messages(QWidget* parent, const QStringList& names = {});
    // A value the window shows in a control of its own.
    void bind(const QString& name, std::function<QString()> get,
              std::function<void(const QString&)> set);
    void markEdited(const QString& name) { m_edited.insert(name); }
    // A label that shows a text in the form's language (setLanguage).
    QLabel* caption(TextId id, QWidget* parent);
    // The captions and the choices' items in language, the choices' selections kept.
    void setLanguage(Language language) const;
    // A switch's value ("1" on, "0" off).
    static QString switchText(bool on);
    static bool switchOn(const QString& value);
    // A label that still shows id in from shows it in to.
    static void retranslate(QLabel* label, TextId id, Language from, Language to);

    // The values the user changed since the last showValues, by field name.
    DeviceValues editedValues() const;
    // Shows decoded values; nothing counts as changed afterwards.
    void showValues(const DeviceValues& values);

    // The device's name in bold over the fields.
    static QLabel* makeDeviceLabel(QWidget* parent);
    // The progress bar, the message line and the button row, at the end of layout; lead
    // (a button of the window's own) comes first in the row.
    static TransferBar makeTransferBar(QWidget* parent, QBoxLayout* layout,
                                       QPushButton* lead = nullptr);
    // The session's progress on the bar; a finished read or send shows the device's values.
    void follow(DeviceSession& session, QProgressBar* progress);

signals:
    // showValues has filled the controls.
    void valuesShown();

private:
    const MemoryField& field(const QString& name) const;

    struct Binding {
        QString name;
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    const MemoryMap& m_map;
    QList<Binding> m_bindings;
    QList<std::pair<QLabel*, TextId>> m_captions;
    QList<std::pair<QComboBox*, TextId>> m_items;
    QSet<QString> m_edited;
};

} // namespace quorda::devices::ui
