#pragma once
// How something a domain did ended, in words for the user. A domain reports it (its reported()
// signal, DomainBase.h) and says nothing itself; the composition root hands every report to
// the banner (utils/RestaurantOutcomeBanner.h).
#include <QtCore/QString>

namespace quenmora::controller {

struct Outcome {
    enum class Kind { success, error, info, warning };

    Kind kind = Kind::info;
    QString text;

    static Outcome success(QString text) { return {Kind::success, std::move(text)}; }
    static Outcome error(QString text) { return {Kind::error, std::move(text)}; }
    static Outcome info(QString text) { return {Kind::info, std::move(text)}; }
    static Outcome warning(QString text) { return {Kind::warning, std::move(text)}; }

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

}  // namespace quenmora::controller
