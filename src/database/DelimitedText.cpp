/*
 * Guesses a table's delimiter and splits its text into records with a small state machine. Split
 * feeds ReadCharacter, which hands over to ReadQuoted while a quote is open. Characters gather in
 * m_field, fields in m_fields and records in m_records, which Split moves out at the end, so a
 * splitter serves for one call.
 */
#include "database/DelimitedText.h"

namespace kestrun {

char DelimiterOf(std::string_view headerLine)
{
    const bool tabs = headerLine.find('\t') != std::string_view::npos;
    const bool commas = headerLine.find(',') != std::string_view::npos;
    return tabs && !commas ? '\t' : ',';
}

namespace {

// Walks the text once, character by character.
class RecordSplitter
{
public:
    RecordSplitter(std::string_view text, char delimiter) : m_text(text), m_delimiter(delimiter) {}

    std::vector<DelimitedRecord> Split()
    {
        while (m_at < m_text.size()) {
            ReadCharacter();
        }
        // The last record may lack a line end; after a final LF nothing is pending, and this adds
        // no record.
        EndRecord();
        return std::move(m_records);
    }

private:
    void ReadCharacter()
    {
        const char c = m_text[m_at++];
        if (m_quoted) {
            ReadQuoted(c);
            return;
        }
        // A quote opens a quoted field only while the field is empty; in ab"c it is kept as text.
        if (c == '"' && m_field.empty()) {
            m_quoted = true;
            // Without this, a line holding only "" would be skipped as blank instead of giving one
            // empty field.
            m_hasContent = true;
        } else if (c == m_delimiter) {
            EndField();
            m_hasContent = true;
        } else if (c == '\n') {
            EndRecord();
            m_recordLine = ++m_line;
        } else if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n') {
            // The LF that follows ends the record.
        } else {
            m_field += c;
            m_hasContent = true;
        }
    }

    void ReadQuoted(char c)
    {
        if (c == '"') {
            if (m_at < m_text.size() && m_text[m_at] == '"') {
                m_field += '"';
                ++m_at;
            } else {
                m_quoted = false;
            }
            return;
        }
        if (c == '\n') {
            ++m_line;
        }
        m_field += c;
    }

    void EndField()
    {
        m_fields.push_back(std::move(m_field));
        // A moved-from string has an unspecified value, so it is emptied before the next field
        // gathers in it.
        m_field.clear();
    }

    void EndRecord()
    {
        if (m_hasContent) {
            EndField();
            m_records.push_back({m_recordLine, std::move(m_fields)});
        }
        m_fields.clear();
        m_field.clear();
        m_hasContent = false;
    }

    std::string_view m_text;
    char m_delimiter;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 1;
    bool m_quoted = false;
    bool m_hasContent = false;
    std::string m_field;
    std::vector<std::string> m_fields;
    std::vector<DelimitedRecord> m_records;
};

} // namespace

std::vector<DelimitedRecord> SplitDelimited(std::string_view text, char delimiter)
{
    return RecordSplitter(text, delimiter).Split();
}

} // namespace kestrun
