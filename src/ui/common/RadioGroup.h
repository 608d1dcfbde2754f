#pragma once

#include <QButtonGroup>
#include <QFrame>
#include <QStringList>

namespace quorda::config::ui {

// A row of radio items whose value is the index of the checked one (a radio group).
class RadioGroup : public QFrame {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QStringList& items, QWidget* parent = nullptr);

    int index() const { return m_group.checkedId(); }
    // Without emitting indexChanged.
    void setIndex(int index);
    // As a click would do; emits indexChanged.
    void choose(int index);

signals:
    void indexChanged(int index);

private:
    QButtonGroup m_group;
};

} // namespace quorda::config::ui
