#pragma once
// A picture drawn inside a rounded rectangle (a circle when the radius reaches half the shorter
// side), covering it like Image.PreserveAspectCrop; the corners outside the shape stay
// transparent. Loads local files, resources and http(s) addresses; `status` follows Image's.
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

class RoundedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    // The values of Image.status.
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    // Pictures are decoded with their shorter side at most this long: these are small tiles.
    static constexpr int maxDecodedSide = 256;

    explicit RoundedPicture(QQuickItem *parent = nullptr);
    ~RoundedPicture() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &url);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    Status status() const { return m_status; }

    // Decodes picture bytes, scaled down to maxDecodedSide; a null image when they are no picture.
    static QImage decode(QIODevice *device);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void statusChanged();

private:
    void load();
    void dropReply();
    void finish(QImage image);
    void setStatus(Status s);

    QUrl m_source;
    qreal m_radius = 0;
    Status m_status = Null;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};
