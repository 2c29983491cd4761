#pragma once
// Records every debug-log line (qDebug, qInfo, qWarning, ...) while alive. Captures nest:
// the previous handler returns when a capture ends.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>

namespace quenmora::test {

class LogCapture {
public:
    // echo: also pass every line on to the previous handler.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    // The lines that contain text.
    QStringList linesContaining(const QString &text) const { return m_lines.filter(text); }
    bool contains(const QString &text) const { return !linesContaining(text).isEmpty(); }
    QString joined() const { return m_lines.join(QLatin1Char('\n')); }
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_lines;
    bool m_echo;
    QtMessageHandler m_previous;
    LogCapture *m_outer;
};

}  // namespace quenmora::test
