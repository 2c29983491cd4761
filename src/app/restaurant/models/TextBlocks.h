#pragma once
// Short texts made one after another into shared blocks: a catalogue load makes hundreds of
// thousands of small texts (ids, names, addresses) that live and die together, and one
// allocation then holds many of them. Each text is an ordinary QString holding a reference to
// its block; the block is freed with the last of its texts. A text changed later detaches as
// any shared QString does. Not for texts that outlive their siblings by far.
//
// The texts are made, and copied with copy(), on one thread, and none of them reaches another
// thread while their TextBlocks still makes texts (its owner lives for one load): their
// references are then counted without a locked instruction.
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <string_view>

class TextBlocks {
public:
    // Texts longer than this get an allocation of their own.
    static constexpr qsizetype longText = 256;

    // A text of n UTF-16 units written by fill(char16_t *out).
    template <class Fill>
    QString make(qsizetype n, Fill fill)
    {
        if (n == 0)
            return QString(QStringLiteral(""));
        if (n > longText) {
            QString out(n, Qt::Uninitialized);
            fill(reinterpret_cast<char16_t *>(out.data()));
            return out;
        }
        if (n + 1 > m_room)
            newBlock();
        addReference(m_block.d_ptr());
        QString::DataPointer text(m_block.d_ptr(), m_next, n);
        fill(m_next);
        m_next[n] = u'\0';
        m_next += n + 1;
        m_room -= n + 1;
        return QString(std::move(text));
    }

    // Bytes below 0x80, or UTF-8 text (made on its own when not ASCII).
    QString utf8(std::string_view s)
    {
        if (!std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        return ascii(s);
    }

    // Bytes known to be below 0x80.
    QString ascii(std::string_view s)
    {
        return make(qsizetype(s.size()), [s](char16_t *out) { std::copy(s.begin(), s.end(), out); });
    }

    QString number(qint64 n)
    {
        // The digits written from the end straight into the text.
        std::uint64_t magnitude = n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
        qsizetype length = n < 0 ? 2 : 1;
        for (std::uint64_t rest = magnitude / 10; rest != 0; rest /= 10)
            ++length;
        return make(length, [&](char16_t *out) {
            char16_t *at = out + length;
            do {
                *--at = char16_t(u'0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (n < 0)
                *--at = u'-';
        });
    }

    // A copy of a text made by these blocks, or made on this thread during the same load.
    static QString copy(const QString &text)
    {
        auto &d = const_cast<QString::DataPointer &>(text.data_ptr());  // only its count changes
        if (d.d_ptr())
            addReference(d.d_ptr());
        return QString(QString::DataPointer(d.d_ptr(), d.data(), d.size));
    }

private:
    static void addReference(QArrayData *d) { d->ref_.storeRelaxed(d->ref_.loadRelaxed() + 1); }

    // Blocks grow from small (a small answer keeps little) to this size (64 KB): a large answer
    // takes few of them, and each allocation this large makes the allocator sort its free lists.
    static constexpr qsizetype blockUnits = 32768;

    void newBlock()
    {
        m_block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(m_blockUnits));
        m_next = m_block.data();
        m_room = m_blockUnits;
        m_blockUnits = std::min(m_blockUnits * 2, blockUnits);
    }

    QString::DataPointer m_block;
    qsizetype m_blockUnits = longText + 1;
    char16_t *m_next = nullptr;
    qsizetype m_room = 0;
};
