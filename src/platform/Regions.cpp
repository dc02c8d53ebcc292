/*
 * Joins the list of country codes with ICU's names for them and sorts the result by the rules of
 * the same language.
 */
#include "platform/Regions.h"

#include "base/CountryCodes.h"
#include "base/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <span>

namespace Pipstone {

namespace {

icu::Locale LocaleOf(std::string_view language)
{
    return icu::Locale::createCanonical(std::string(language).c_str());
}

} // namespace

std::vector<std::string> Regions::Codes()
{
    return CountryCodes();
}

bool Regions::HasNamesIn(std::string_view language)
{
    std::int32_t count = 0;
    const std::span available(icu::Locale::getAvailableLocales(count), static_cast<std::size_t>(count));
    // The whole locale has to match, not just its language: "pt-br" becomes pt_BR and is looked
    // for in that form.
    return std::ranges::find(available, LocaleOf(language)) != available.end();
}

std::vector<Regions::Named> Regions::NamesIn(std::string_view language)
{
    const icu::Locale locale = LocaleOf(language);
    std::vector<Named> countries;
    for (std::string& code : Codes()) {
        icu::UnicodeString name;
        icu::Locale("", ToUpper(code).c_str()).getDisplayCountry(locale, name);
        // The code is moved only after the lookup above has read it. The name starts empty because
        // toUTF8String appends.
        countries.push_back({std::move(code), {}});
        name.toUTF8String(countries.back().Name);
    }

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // Without a collator the countries keep the order of Codes.
    if (collator) {
        std::ranges::sort(countries, [&](const Named& left, const Named& right) {
            return collator->compareUTF8(left.Name, right.Name, status) == UCOL_LESS;
        });
    }
    return countries;
}

} // namespace Pipstone
