#include "ui/common/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into this static library; its initialiser is only linked in when
// something names it.
static void initPictureResources() {
    Q_INIT_RESOURCE(resources);
}

namespace quorda::ui {

void SvgPicture::ensureResources() {
    static const bool done = [] {
        initPictureResources();
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap SvgPicture::render(const QString& resource, const QSize& size) {
    ensureResources();
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QSize drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF target((size.width() - drawn.width()) / 2.0,
                        (size.height() - drawn.height()) / 2.0, drawn.width(), drawn.height());
    renderer.render(&painter, target);
    return pixmap;
}

} // namespace quorda::ui
