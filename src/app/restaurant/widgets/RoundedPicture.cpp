/*
 * Loads a picture from a URL and paints it as the brush of a rounded shape. A new source goes
 * through load(), which drops the running request and the old picture, then either reads a local
 * file at once or waits for a network reply. Both routes decode the bytes and end in finish(),
 * which stores the image, sets the status and repaints.
 */
#include "restaurant/widgets/RoundedPicture.h"

#include <QtCore/QFile>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtQml/QQmlEngine>

RoundedPicture::RoundedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RoundedPicture::~RoundedPicture()
{
    // The reply comes from the engine's network manager, so a request still running must be
    // stopped here.
    dropReply();
}

void RoundedPicture::dropReply()
{
    if (!m_reply)
        return;
    // abort() emits finished, so disconnecting must come first; otherwise the handler would run
    // for the dropped request and report an error.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void RoundedPicture::setSource(const QUrl &url)
{
    if (url == m_source)
        return;
    m_source = url;
    Q_EMIT sourceChanged();
    load();
}

void RoundedPicture::setRadius(qreal r)
{
    if (qFuzzyCompare(r, m_radius))
        return;
    m_radius = r;
    Q_EMIT radiusChanged();
    update();
}

void RoundedPicture::setStatus(Status s)
{
    if (s == m_status)
        return;
    m_status = s;
    Q_EMIT statusChanged();
}

QImage RoundedPicture::decode(QIODevice *device)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A 1024 × 512 picture has a shorter side of 512 and is read at half size, 512 × 256. When the
    // format can't tell its size beforehand, the size is invalid, the shorter side is -1 and the
    // picture is read unscaled.
    const int shorter = qMin(size.width(), size.height());
    if (shorter > maxDecodedSide)
        reader.setScaledSize(size * (qreal(maxDecodedSide) / shorter));
    return reader.read();
}

void RoundedPicture::load()
{
    dropReply();
    // Cleared at once, so the previous picture isn't shown while the new one loads or after it
    // fails.
    m_image = QImage();
    update();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    const QString scheme = m_source.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // An item created outside a QML engine has none, and so no network manager: the load ends
        // as Error.
        QQmlEngine *engine = qmlEngine(this);
        QNetworkAccessManager *manager = engine ? engine->networkAccessManager() : nullptr;
        if (!manager) {
            setStatus(Error);
            return;
        }
        setStatus(Loading);
        m_reply = manager->get(QNetworkRequest(m_source));
        connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply.data()] {
            reply->deleteLater();
            // Cleared before finish(), whose status signal may lead to a new source: load() then
            // finds no old reply to abort, and the reply it stores isn't overwritten here.
            m_reply = nullptr;
            finish(reply->error() == QNetworkReply::NoError ? decode(reply) : QImage());
        });
        return;
    }
    // Local pictures are small (a picked profile picture, a resource): read at once.
    QString path;
    if (m_source.isLocalFile())
        path = m_source.toLocalFile();
    else if (scheme == QLatin1String("qrc"))
        path = QLatin1Char(':') + m_source.path();
    QFile file(path);
    // Any other scheme leaves the path empty and ends as Error, like a file that can't be opened.
    finish(!path.isEmpty() && file.open(QIODevice::ReadOnly) ? decode(&file) : QImage());
}

void RoundedPicture::finish(QImage image)
{
    // Stored before the status changes, so whoever reacts to Ready finds the picture in place.
    m_image = std::move(image);
    setStatus(m_image.isNull() ? Error : Ready);
    update();
}

void RoundedPicture::paint(QPainter *painter)
{
    const QRectF r(0, 0, width(), height());
    if (m_image.isNull() || r.isEmpty())
        return;
    const qreal radius = qMin(m_radius, qMin(r.width(), r.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    // Cover the shape, centred; the picture is the brush of the shape, so its edge is smooth.
    const qreal scale = qMax(r.width() / m_image.width(), r.height() / m_image.height());
    QBrush brush(m_image);
    // A 400 × 200 picture in a 100 × 100 item is scaled by 0.5 to 200 × 100 and moved 50 pixels
    // left, cutting both sides equally.
    brush.setTransform(QTransform::fromTranslate((r.width() - m_image.width() * scale) / 2,
                                                 (r.height() - m_image.height() * scale) / 2)
                           .scale(scale, scale));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(shape);
}
