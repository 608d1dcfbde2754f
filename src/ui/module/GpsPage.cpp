#include "ui/module/GpsPage.h"

#include "ui/module/ControlFactory.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

GpsPage::GpsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet17"));
    auto* page = new QVBoxLayout(this);
    QCheckBox* receiver = makeCheck(QStringLiteral("GPSbit0"), this);
    receiver->setChecked(true);
    page->addWidget(receiver);
    page->addWidget(makeCheck(QStringLiteral("GPSbit1"), this));
    page->addStretch();
}

} // namespace quorda::config::ui
