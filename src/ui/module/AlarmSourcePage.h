#pragma once

#include <QWidget>

class QComboBox;
class QVBoxLayout;

namespace quorda::config::ui {

class PhonePickList;

// Component names of one alarm source's controls. Empty names mean the source lacks that
// control (the tamper has no siren, the temperature no single SMS text).
struct AlarmSourceNames {
    QString page;
    QString heading;
    QString typeLabel;
    QString type;
    QString inverted;
    QString restore;
    QString siren;
    QString voice;
    QString smsLabel;
    QString smsText;
    QString smsHeading;
    QString smsList;
    QString callHeading;
    QString callList;
    int defaultType = 0;
    bool listsEnabled = true;
};

// A page for one alarm source: type, inverted operation, restore/siren/voice options, the
// SMS text and the SMS and call pick lists. Pages with more (speed, lift, temperature) add
// their controls to extras().
class AlarmSourcePage : public QWidget {
    Q_OBJECT
public:
    static QStringList hungarianTypeItems();

    explicit AlarmSourcePage(const AlarmSourceNames& names, QWidget* parent = nullptr);

    const AlarmSourceNames& names() const { return m_names; }
    QComboBox* typeSelector() const { return m_type; }
    PhonePickList* smsList() const { return m_sms; }
    PhonePickList* callList() const { return m_call; }

protected:
    // The user picked a type: "not used" greys both lists, any other type enables them.
    virtual void typeChosen(int index);
    QVBoxLayout* extras() const { return m_extras; }

private:
    AlarmSourceNames m_names;
    QComboBox* m_type = nullptr;
    PhonePickList* m_sms = nullptr;
    PhonePickList* m_call = nullptr;
    QVBoxLayout* m_extras = nullptr;
};

} // namespace quorda::config::ui
