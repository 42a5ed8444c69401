#include "voltammetry/profile_layer.h"

#include "shell/graphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace cyclic {

namespace {

struct Layer
{
    QImage image;
    ProfileLayerKey key;
    bool valid = false;
    long long draws = 0;
};

Layer &layer()
{
    static Layer kept;
    return kept;
}

} // namespace

void drawProfileLayer(Graphics &g, const ProfileLayerKey &key,
                      const std::function<void(Graphics &)> &draw)
{
    QPainter &painter = g.painter();
    QPaintDevice *device = painter.device();
    const double ratio = key.ratio;
    const long long deviceWidth = std::llround(key.width * ratio);
    const long long deviceHeight = std::llround(key.height * ratio);
    const bool keepable = device != nullptr && device->devType() != QInternal::Printer
        && device->devType() != QInternal::Picture && painter.transform().isIdentity()
        && deviceWidth > 0 && deviceHeight > 0 && deviceWidth * deviceHeight <= kMaxLayerPixels;
    // A recorded drawing lists every line it draws, each time.
    if (!keepable || g.recording()) {
        draw(g);
        return;
    }
    Layer &kept = layer();
    if (!kept.valid || !(kept.key == key)) {
        kept.valid = false; // until the new picture is complete
        const QSize size(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight));
        if (kept.image.size() != size) {
            kept.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        kept.image.setDevicePixelRatio(ratio);
        kept.image.fill(Qt::transparent);
        {
            QPainter p(&kept.image);
            if (key.clipped) {
                p.setClipRegion(painter.clipRegion());
            }
            Graphics lg(p, key.width, key.height);
            lg.setPenSize(g.penSize());
            lg.setForeColor(g.foreColor());
            draw(lg);
        }
        kept.key = key;
        kept.valid = true;
        ++kept.draws;
    }
    painter.drawImage(QPointF(0.0, 0.0), kept.image);
}

long long profileLayerDrawCount()
{
    return layer().draws;
}

void forgetProfileLayer()
{
    Layer &kept = layer();
    kept.image = QImage();
    kept.valid = false;
}

} // namespace cyclic
