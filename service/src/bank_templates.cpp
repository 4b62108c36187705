/*
 * Expands question templates written as JSON into finished multiple-choice questions.
 * expandTemplate first splits a template with "papers" into one template per paper, then sends
 * each to the table or the numeric expander by its kind. Both expanders seed a Draw from the
 * paper, the year and an index, work out the right and wrong texts, fill the [[name]] marks and
 * let placeOptions arrange the four options. Numeric templates compute their values through
 * Parser, which evaluates an expression while reading it. No state survives between calls, so the
 * order in which templates are expanded does not affect the result.
 */
#include "bank_templates.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {
using nlohmann::json;
using Values = std::vector<std::pair<std::string, double>>;

// A small, fully specified generator: the same seed gives the same draws on every platform.
class Draw {
public:
    // The seed goes through one step of the generator before the first draw, so that neighbouring
    // seeds, such as those of consecutive indexes, start far apart.
    explicit Draw(std::uint64_t seed)
        : m_state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Unsigned overflow wraps, which makes the arithmetic modulo 2^64. The shift keeps the upper
    // 31 bits, because the low bits of such a generator repeat after very few steps and callers
    // take small remainders.
    std::uint64_t next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return m_state >> 33;
    }
    // Both ends are included: between(2, 5) takes a remainder by 4, gets 0 to 3 and returns 2 to
    // 5. Needs low <= high, or the divisor can become zero.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t m_state;
};

// The cast to unsigned char makes the hash of non-ASCII text independent of whether char is
// signed. The year is shifted by 20 bits so that it does not overlap indexes below 2^20.
std::uint64_t seedOf(const std::string& text, std::int64_t year, std::size_t index) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash ^ (static_cast<std::uint64_t>(year) << 20) ^ index;
}

// A recursive descent evaluator with one method per level of precedence: sum calls product, then
// power, unary and primary, and primary goes back to sum inside parentheses. It keeps references,
// so the text and the values must outlive it.
class Parser {
public:
    Parser(const std::string& text, const Values& values) : m_text(text), m_values(values) {}

    // Without the check for leftover text, "2 3" would quietly evaluate to 2.
    double parse() {
        const double value = sum();
        skipSpaces();
        if (m_at != m_text.size())
            fail("unexpected '" + m_text.substr(m_at, 1) + "'");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("expression \"" + m_text + "\": " + why);
    }
    void skipSpaces() {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    bool take(char c) {
        skipSpaces();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // The loop makes the operators group from the left: 10 - 4 - 3 goes 10, 6, 3. Recursion on the
    // right side would give 9.
    double sum() {
        double value = product();
        for (;;) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                return value;
        }
    }
    // Groups from the left as well, so 12 / 3 * 2 is 8. Division by zero does not throw here; it
    // yields infinity or NaN, which expandNumeric turns away in answers and wrong options.
    double product() {
        double value = power();
        for (;;) {
            if (take('*'))
                value *= power();
            else if (take('/'))
                value /= power();
            else
                return value;
        }
    }
    // Recursion on the right makes powers group from the right: 2^3^2 is 2^9 = 512. The sign is
    // read as part of the base, so -2^2 is 4, while 0 - 2^2 is -4.
    double power() {
        const double base = unary();
        return take('^') ? std::pow(base, power()) : base;
    }
    // Recursion allows repeated signs, and since power reads its exponent through here too, 2^-1
    // gives 0.5.
    double unary() { return take('-') ? -unary() : primary(); }
    double primary() {
        if (take('(')) {
            const double value = sum();
            if (!take(')'))
                fail("missing ')'");
            return value;
        }
        skipSpaces();
        const std::size_t start = m_at;
        if (m_at < m_text.size() &&
            (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '.')) {
            // Only digits and dots belong to a number. In "2e3" the number ends at 2, and parse
            // then fails on the 'e'.
            while (m_at < m_text.size() &&
                   (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '.'))
                ++m_at;
            return std::stod(m_text.substr(start, m_at - start));
        }
        while (m_at < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            ++m_at;
        const std::string name = m_text.substr(start, m_at - start);
        // Reached with an empty name at the end of the text or at a character that starts nothing,
        // as after the plus in "3 + ".
        if (name.empty())
            fail("a number or a name is missing");
        // The functions are matched before the values, so a variable called sqrt or abs could not
        // be read.
        if (name == "sqrt" || name == "abs") {
            if (!take('('))
                fail(name + " needs '('");
            const double argument = sum();
            if (!take(')'))
                fail("missing ')'");
            return name == "sqrt" ? std::sqrt(argument) : std::fabs(argument);
        }
        // The first entry with the name wins, so a `let` cannot replace a drawn variable of the
        // same name.
        for (const auto& [known, value] : m_values)
            if (known == name)
                return value;
        fail("unknown name '" + name + "'");
    }

    const std::string& m_text;
    const Values& m_values;
    // Index of the next unread character; it only moves forward.
    std::size_t m_at = 0;
};

// Values within 1e-9 of a whole number print without decimals. Others are rounded and trimmed:
// with two decimals 2.5 goes from "2.50" to "2.5", and 0.001 from "0.00" to "0". Infinity and NaN
// fail the first test, so llround does not get them, although expandNumeric formats wrong options
// before checking them.
std::string formatNumber(double value, int decimals) {
    if (std::fabs(value - std::round(value)) < 1e-9)
        return std::to_string(static_cast<long long>(std::llround(value)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop forever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Names are replaced one after another, so a mark inside an inserted value is still filled if its
// name comes later. Marks without a matching name stay in the text.
std::string fill(std::string pattern,
                 const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [name, value] : names)
        pattern = replaceAll(std::move(pattern), "[[" + name + "]]", value);
    return pattern;
}

// Papers of the same template on other tracks or groups draw differently.
std::string drawKey(const json& entry) {
    // A template with only the topic Motion gives "utme/0/Motion". Subject and text are not part
    // of the key, so changing them keeps the draws, while renaming the topic changes them.
    return entry.value("track", "utme") + "/" + std::to_string(entry.value("faculty_group_id", 0)) +
           "/" + entry.at("topic").get<std::string>();
}

// Subject and topic are required, and at() throws without them; group and institution stay unset
// when the template does not name them.
SeedQuestion baseQuestion(const json& entry, std::int64_t year) {
    SeedQuestion question;
    question.track = entry.value("track", "utme");
    question.subjectId = entry.at("subject_id").get<std::int64_t>();
    question.year = year;
    question.topic = entry.at("topic").get<std::string>();
    if (entry.contains("faculty_group_id"))
        question.facultyGroupId = entry.at("faculty_group_id").get<std::int64_t>();
    if (entry.contains("institution_id"))
        question.institutionId = entry.at("institution_id").get<std::int64_t>();
    return question;
}

// The right answer at a drawn place among the three wrong ones.
void placeOptions(SeedQuestion& question, const std::string& right,
                  const std::vector<std::string>& wrong, const std::string& explanation,
                  Draw& draw) {
    // The place comes from the same Draw as the content before it, so any extra draw earlier moves
    // the right answer. With place 2, slots 0, 1 and 3 take wrong[0], wrong[1] and wrong[2];
    // further entries are ignored and fewer than three make at() throw.
    const std::size_t place = static_cast<std::size_t>(draw.next() % 4);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < 4; ++slot) {
        if (slot == place)
            question.options.push_back({right, true, explanation});
        else
            question.options.push_back({wrong.at(next++), false, std::nullopt});
    }
}

std::vector<SeedQuestion> expandTable(const json& entry) {
    const json& rows = entry.at("rows");
    // One right answer and three from other rows take four rows.
    if (rows.size() < 4)
        throw std::runtime_error("a table template needs at least four rows: " +
                                 entry.at("topic").get<std::string>());
    const auto cells = [](const json& row) {
        std::vector<std::pair<std::string, std::string>> names;
        for (std::size_t i = 0; i < row.size(); ++i)
            names.emplace_back(std::to_string(i), row.at(i).get<std::string>());
        return names;
    };
    const std::string answerPattern = entry.value("answer", "[[1]]");
    const std::size_t perYear = entry.value("per_year", rows.size());
    std::vector<SeedQuestion> out;
    std::size_t yearIndex = 0;
    for (const auto& yearValue : entry.at("years")) {
        const std::int64_t year = yearValue.get<std::int64_t>();
        for (std::size_t n = 0; n < perYear; ++n) {
            // Each year continues where the one before stopped and wraps round: with 10 rows and 4
            // per year the years get rows 0-3, then 4-7, then 8, 9, 0, 1.
            const std::size_t index = (yearIndex * perYear + n) % rows.size();
            // Seeded by the row, not by its position in the year, so a row draws the same options
            // in a given year wherever it appears.
            Draw draw(seedOf(drawKey(entry), year, index));
            const auto names = cells(rows.at(index));
            const std::string right = fill(answerPattern, names);
            std::vector<std::string> wrong;
            // A row may carry its own wrong options (misspellings, say); else other rows' answers
            // serve.
            for (const auto& pattern : entry.value("wrong", json::array()))
                wrong.push_back(fill(pattern.get<std::string>(), names));
            // Tops up the row's own wrong options to three. The limit ends the search when the
            // rows hold too few distinct answers, which is then reported as an error.
            for (std::size_t attempt = 0; wrong.size() < 3 && attempt < 200; ++attempt) {
                const std::string candidate =
                    fill(answerPattern, cells(rows.at(draw.next() % rows.size())));
                if (candidate != right &&
                    std::find(wrong.begin(), wrong.end(), candidate) == wrong.end())
                    wrong.push_back(candidate);
            }
            if (wrong.size() < 3)
                throw std::runtime_error("too few distinct answers in template " +
                                         entry.at("topic").get<std::string>());
            SeedQuestion question = baseQuestion(entry, year);
            question.text = fill(entry.at("text").get<std::string>(), names);
            placeOptions(question, right, wrong, fill(entry.value("explanation", ""), names), draw);
            out.push_back(std::move(question));
        }
        // Counts positions in the list of years, not calendar years, so inserting a year shifts
        // the rows of the years after it.
        ++yearIndex;
    }
    return out;
}

std::vector<SeedQuestion> expandNumeric(const json& entry) {
    const std::string topic = entry.at("topic").get<std::string>();
    const std::string prefix = entry.value("prefix", "");
    const std::string unit = entry.value("unit", "");
    const int decimals = entry.value("decimals", 2);
    const bool wholeAnswer = entry.value("whole_answer", false);
    std::vector<SeedQuestion> out;
    for (const auto& yearValue : entry.at("years")) {
        const std::int64_t year = yearValue.get<std::int64_t>();
        // Question texts accepted for this year; a text may come back in another year but not
        // within one.
        std::vector<std::string> texts;
        for (std::size_t n = 0; n < entry.at("count").get<std::size_t>(); ++n) {
            Draw draw(seedOf(drawKey(entry), year, n));
            // Each failed attempt goes on with the same Draw, so the next one sees new numbers.
            // The limit covers every reason for a redraw below, not just equal options.
            for (int attempt = 0;; ++attempt) {
                if (attempt == 500)
                    throw std::runtime_error("numeric template " + topic +
                                             " never gave four distinct options");
                Values values;
                // nlohmann::json iterates object keys in sorted order, so variables are drawn by
                // name, not in the order written. Renaming or adding one can change the numbers of
                // the others.
                for (const auto& [name, range] : entry.at("vars").items())
                    values.emplace_back(
                        name, static_cast<double>(draw.between(range.at(0), range.at(1))));
                // Each expression sees the drawn variables and the `let` values before it, but
                // none after it.
                for (const auto& pair : entry.value("let", json::array()))
                    values.emplace_back(pair.at(0).get<std::string>(),
                                        evaluateExpression(pair.at(1), values));
                const json requirements = entry.value("require", json::array());
                // Zero counts as failure: the requirement "a - b" demands a > b, and a = b = 3 is
                // redrawn.
                if (std::any_of(requirements.begin(), requirements.end(),
                                [&values](const json& expression) {
                                    return evaluateExpression(expression, values) <= 0;
                                }))
                    continue;
                const double answer = evaluateExpression(entry.at("answer"), values);
                // With whole_answer, 3.5 is redrawn. The tolerance is the one formatNumber uses,
                // so an accepted answer also prints without decimals.
                if (!std::isfinite(answer) ||
                    (wholeAnswer && std::fabs(answer - std::round(answer)) > 1e-9))
                    continue;
                std::vector<std::pair<std::string, std::string>> names;
                for (const auto& [name, value] : values)
                    names.emplace_back(name, formatNumber(value, decimals));
                const std::string right = prefix + formatNumber(answer, decimals) + unit;
                names.emplace_back("answer", right);
                std::vector<std::string> wrong;
                // Options are compared as printed, because rounding can make different values look
                // alike: 3.331 and 3.334 both show as 3.33 with two decimals.
                for (const auto& expression : entry.at("wrong")) {
                    const double value = evaluateExpression(expression, values);
                    const std::string text = prefix + formatNumber(value, decimals) + unit;
                    if (std::isfinite(value) && text != right &&
                        std::find(wrong.begin(), wrong.end(), text) == wrong.end())
                        wrong.push_back(text);
                }
                const std::string text = fill(entry.at("text").get<std::string>(), names);
                if (wrong.size() != 3 || std::find(texts.begin(), texts.end(), text) != texts.end())
                    continue;
                // Remembered only once the draw has passed all checks, so a rejected attempt does
                // not block its text for a later one.
                texts.push_back(text);
                SeedQuestion question = baseQuestion(entry, year);
                question.text = text;
                placeOptions(question, right, wrong, fill(entry.value("explanation", ""), names),
                             draw);
                out.push_back(std::move(question));
                break;
            }
        }
    }
    return out;
}
} // namespace

double evaluateExpression(const std::string& expression, const Values& values) {
    return Parser(expression, values).parse();
}

std::vector<SeedQuestion> expandTemplate(const nlohmann::json& questionTemplate) {
    // One template may set papers of several tracks: each paper overrides some keys.
    if (questionTemplate.contains("papers")) {
        std::vector<SeedQuestion> out;
        for (const auto& paper : questionTemplate.at("papers")) {
            json single = questionTemplate;
            // Removing the key ends the recursion. update replaces whole top-level keys, so a
            // paper that gives its own `vars` must list all of them.
            single.erase("papers");
            single.update(paper);
            for (SeedQuestion& question : expandTemplate(single))
                out.push_back(std::move(question));
        }
        return out;
    }
    const std::string kind = questionTemplate.at("kind").get<std::string>();
    if (kind == "table")
        return expandTable(questionTemplate);
    if (kind == "numeric")
        return expandNumeric(questionTemplate);
    throw std::runtime_error("unknown template kind '" + kind + "'");
}
