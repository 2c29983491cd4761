#pragma once
// One-line declarations of the domains' observable fields. Each macro declares the QML
// property, its change signal, the C++ getter and setter and the member; a default member
// initializer may follow the macro:  QM_SELECTION(int, paxCount, setPaxCount) = 3;
// Every macro leaves the class in its private section.
//
// Setters notify only when the value changes (records: when another record is assigned).
#include "restaurant/controllers/RecordList.h"

#include <QtCore/QVariant>
#include <optional>

// A scalar that only the controller's operations write (read-only for QML).
#define QM_OBSERVABLE(Type, name, setter)                                                                  \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                                   \
public:                                                                                                    \
    const Type &name() const { return m_##name; }                                                          \
    void setter(const Type &value)                                                                         \
    {                                                                                                      \
        if (m_##name == value)                                                                             \
            return;                                                                                        \
        m_##name = value;                                                                                  \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    Type m_##name

// A selection field: screens write it too.
#define QM_SELECTION(Type, name, setter)                                                                   \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                      \
public:                                                                                                    \
    const Type &name() const { return m_##name; }                                                          \
    void setter(const Type &value)                                                                         \
    {                                                                                                      \
        if (m_##name == value)                                                                             \
            return;                                                                                        \
        m_##name = value;                                                                                  \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    Type m_##name

// An optional scalar (std::optional<Type> in C++; null or the value in QML, which may write it).
#define QM_OPTIONAL(Type, name, setter)                                                                    \
    Q_PROPERTY(QVariant name READ name##Variant WRITE name##FromVariant NOTIFY name##Changed)              \
public:                                                                                                    \
    const std::optional<Type> &name() const { return m_##name; }                                           \
    void setter(const std::optional<Type> &value)                                                          \
    {                                                                                                      \
        if (m_##name == value)                                                                             \
            return;                                                                                        \
        m_##name = value;                                                                                  \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    QVariant name##Variant() const { return m_##name ? QVariant::fromValue(*m_##name) : QVariant::fromValue(nullptr); } \
    void name##FromVariant(const QVariant &value)                                                          \
    {                                                                                                      \
        setter(value.isValid() && !value.isNull() ? std::optional<Type>(value.value<Type>()) : std::nullopt); \
    }                                                                                                      \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    std::optional<Type> m_##name

// An optional record (RecordOptional<Type>; the record gadget or null in QML, read-only there).
#define QM_RECORD(Type, name, setter)                                                                      \
    Q_PROPERTY(QVariant name READ name##Variant NOTIFY name##Changed)                                      \
public:                                                                                                    \
    const RecordOptional<Type> &name() const { return m_##name; }                                          \
    void setter(RecordOptional<Type> value)                                                                \
    {                                                                                                      \
        if (m_##name.sameAs(value))                                                                        \
            return;                                                                                        \
        m_##name = std::move(value);                                                                       \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    QVariant name##Variant() const { return m_##name.variant(); }                                         \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    RecordOptional<Type> m_##name

// A JSON value (a map from text to any value, or a list): Json in C++, a map or list in QML.
#define QM_JSON(name, setter)                                                                              \
    Q_PROPERTY(QVariant name READ name##Variant NOTIFY name##Changed)                                      \
public:                                                                                                    \
    const quenmora::wire::Json &name() const { return m_##name; }                                          \
    void setter(quenmora::wire::Json value)                                                                \
    {                                                                                                      \
        if (m_##name == value)                                                                             \
            return;                                                                                        \
        m_##name = std::move(value);                                                                       \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    QVariant name##Variant() const { return quenmora::controller::jsonToVariant(m_##name); }              \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    quenmora::wire::Json m_##name = quenmora::wire::Json::object()

// A list of records: RecordList<Type> in C++, a list model (CONSTANT) in QML.
#define QM_LIST(Type, name)                                                                                \
    Q_PROPERTY(RestaurantListModel *name READ name##Model CONSTANT)                                        \
public:                                                                                                    \
    RecordList<Type> &name() { return m_##name; }                                                          \
    const RecordList<Type> &name() const { return m_##name; }                                              \
    RestaurantListModel *name##Model() const { return m_##name.model(); }                                  \
                                                                                                           \
private:                                                                                                   \
    RecordList<Type> m_##name { this }

// An observable field that QML does not see (a change signal for C++ observers only).
#define QM_CPP_OBSERVABLE(Type, name, setter)                                                              \
public:                                                                                                    \
    const Type &name() const { return m_##name; }                                                          \
    void setter(const Type &value)                                                                         \
    {                                                                                                      \
        if (m_##name == value)                                                                             \
            return;                                                                                        \
        m_##name = value;                                                                                  \
        Q_EMIT name##Changed();                                                                            \
    }                                                                                                      \
    Q_SIGNAL void name##Changed();                                                                         \
                                                                                                           \
private:                                                                                                   \
    Type m_##name

// A plain field: notifies nobody.
#define QM_PLAIN(Type, name, setter)                                                                       \
public:                                                                                                    \
    const Type &name() const { return m_##name; }                                                          \
    void setter(const Type &value) { m_##name = value; }                                                   \
                                                                                                           \
private:                                                                                                   \
    Type m_##name
