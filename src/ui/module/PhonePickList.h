#pragma once

#include <QListWidget>
#include <cstdint>

namespace quorda::config::ui {

// Eight check items, item i standing for phone number i+1. The checked items form a
// PhoneMask (bit i = item i). Captions and enabled states are derived from the phone fields
// by the window; a disabled item keeps its check mark.
class PhonePickList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItems = 8;

    explicit PhonePickList(const QString& name, QWidget* parent = nullptr);

    std::uint8_t mask() const;
    // Sets the check marks without emitting maskChanged.
    void setMask(std::uint8_t mask);

    void setItemCaption(int index, const QString& caption);
    QString itemCaption(int index) const;
    void setItemEnabled(int index, bool enabled);
    bool isItemEnabled(int index) const;
    bool isItemChecked(int index) const;
    // As a click would do: toggles the check mark of an enabled item.
    void toggleItem(int index);

    QSize sizeHint() const override;

signals:
    // A check mark was changed by the user.
    void maskChanged(std::uint8_t mask);

private:
    bool m_settingMask = false;
};

} // namespace quorda::config::ui
