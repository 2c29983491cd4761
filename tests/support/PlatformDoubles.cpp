/*
 * Puts test doubles in place of seven platform services for as long as the object lives. Each
 * double is a child of this object and is registered under the service's own name, so code that
 * looks a service up in the registry gets the double.
 */
#include "PlatformDoubles.h"

#include "platform/PlatformRegistry.h"

namespace quenmora::test {

PlatformDoubles::PlatformDoubles(QObject *parent)
    : QObject(parent)
    , filePicking(new FakeFilePicking(this))
    , fileSelection(new FakeFileSelection(this))
    , printer(new FakeThermalPrinter(this))
    , documents(new FakeDocumentPrinting(this))
    , preferences(new MemoryPreferences(this))
    , urls(new RecordingUrlOpening(this))
    , secureStore(new MemorySecureStore(this))
{
    using namespace platform;
    auto &r = PlatformRegistry::instance();
    r.registerService(QString::fromLatin1(names::filePicking), filePicking);
    r.registerService(QString::fromLatin1(names::fileSelection), fileSelection);
    r.registerService(QString::fromLatin1(names::thermalPrinting), printer);
    r.registerService(QString::fromLatin1(names::documentPrinting), documents);
    r.registerService(QString::fromLatin1(names::preferences), preferences);
    r.registerService(QString::fromLatin1(names::urlOpening), urls);
    r.registerService(QString::fromLatin1(names::secureStore), secureStore);
}

PlatformDoubles::~PlatformDoubles()
{
    // The registry is emptied before QObject's destructor deletes the children, so it holds no
    // pointers to deleted doubles.
    platform::PlatformRegistry::instance().clear();
}

}  // namespace quenmora::test
