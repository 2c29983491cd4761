/*
 * Collects log lines through Qt's message handler, a plain function that finds the current capture
 * through a file-wide pointer. Captures must end in the reverse order of their start, since each
 * puts back the handler and pointer it found.
 */
#include "LogCapture.h"

namespace quenmora::test {

namespace {
LogCapture *active = nullptr;
}

LogCapture::LogCapture(bool echo) : m_echo(echo), m_outer(active)
{
    active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    active = m_outer;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!active)
        return;
    active->m_lines.append(message);
    if (active->m_echo && active->m_previous)
        active->m_previous(type, context, message);
}

}  // namespace quenmora::test
