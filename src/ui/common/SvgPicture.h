#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace quorda::ui {

// Our pictures are SVG drawings in the resources; this renders one at the size a control
// needs, keeping its proportions and centring it on a transparent background.
class SvgPicture {
public:
    static QPixmap render(const QString& resource, const QSize& size);
    // Makes the compiled-in pictures reachable under ":/pictures/".
    static void ensureResources();
};

} // namespace quorda::ui
