#pragma once
// The note of a create whose list the domain holds whole (common/ReadBack.h created()): the ids
// of the records listed, read just before the send; none while the list was never loaded, so that
// the note is then read from the server.
#include "restaurant/controllers/RecordList.h"
#include "restaurant/controllers/common/ListLoad.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace quenmora::controller {

// A record's id as the read-back compares it (as text).
inline QString loadedIdText(const QString &id) { return id; }
inline QString loadedIdText(qint64 id) { return QString::number(id); }

template <class Record>
std::function<std::optional<QSet<QString>>()> loadedIds(const RecordList<Record> &list, const ListLoad &load)
{
    return [&list, &load]() -> std::optional<QSet<QString>> {
        if (!load.everLoaded())
            return std::nullopt;
        QSet<QString> ids;
        for (const Record &record : list)
            ids.insert(loadedIdText(record.id));
        return ids;
    };
}

}  // namespace quenmora::controller
