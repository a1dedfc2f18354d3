#include "game/status.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace game {

namespace {

QString decodeName(const std::string& bytes) {
    if (bytes.empty()) return {};
    QStringDecoder codePage932("windows-31j");
    if (!codePage932.isValid()) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return codePage932.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

void clampAttribute(std::int32_t& value) {
    value = std::max(std::min(value, 99), 0);
}

}  // namespace

QString StatusText(const tmy& my) {
    auto n = [](std::int32_t value) { return QString::number(value); };
    const QStringList lines = {
        QStringLiteral("名前") + decodeName(my.name) + QStringLiteral(" ") + n(my.age) +
            QStringLiteral("歳(") + n(my.age_sub) + QStringLiteral("/99)"),
        QStringLiteral("種族") + n(my.race),
        QStringLiteral("HP:") + n(my.hp) + QStringLiteral("/") + n(my.max_hp) +
            QStringLiteral(" MP:") + n(my.mp) + QStringLiteral("/") + n(my.max_mp),
        QStringLiteral("攻:") + n(my.attack) + QStringLiteral(" 防:") + n(my.defence) +
            QStringLiteral(" 運:") + n(my.luck),
        QStringLiteral("知:") + n(my.intelligence) + QStringLiteral(" 精:") + n(my.spirit) +
            QStringLiteral(" 悟:") + n(my.insight),
        QStringLiteral("お腹:") + n(my.stomach) + QStringLiteral("/99 体重:") + n(my.weight) +
            QStringLiteral("kg"),
    };
    return lines.join(QLatin1Char('\r'));
}

std::array<std::int32_t, 15> StatusTextCache::shownNumbers(const tmy& my) {
    return {my.age,          my.age_sub, my.race,    my.hp,      my.max_hp,
            my.mp,           my.max_mp,  my.attack,  my.defence, my.luck,
            my.intelligence, my.spirit,  my.insight, my.stomach, my.weight};
}

bool StatusTextCache::update(const tmy& my) {
    const std::array<std::int32_t, 15> numbers = shownNumbers(my);
    if (built_ && numbers == shown_.numbers && my.name == shown_.name) return false;
    text_ = StatusText(my);
    shown_.name = my.name;
    shown_.numbers = numbers;
    built_ = true;
    ++builds_;
    return true;
}

void ClampRecord(tmy& my) {
    my.age = std::min(my.age, 99);
    for (std::int32_t* attribute :
         {&my.attack, &my.defence, &my.luck, &my.intelligence, &my.spirit, &my.insight}) {
        clampAttribute(*attribute);
    }
}

}  // namespace game
