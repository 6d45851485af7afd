/*
 * Wraps pugixml so that callers handle only light node handles and standard strings. XmlDocument
 * owns the tree, while an XmlNode is a bare pointer into it that is turned back into a pugi node
 * for each operation; clearing, reloading or destroying the document therefore leaves its handles
 * dangling. Loading parses bytes into the tree. The setters do not check their text, so saving
 * first walks the whole tree for content XML forbids and only then serialises it.
 */
#include "platform/xml_document.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

namespace platform {
namespace {

// A null pointer becomes pugixml's null node, which has an empty name, no children and no
// attributes. The look-ups below rely on this to answer for null handles.
pugi::xml_node wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// Declarations, comments and processing instructions are nodes too, so the
// first node of a foreign file is what it is. A blank-only text is kept when it
// is an element's whole content: a value of one blank must come back as one blank.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
// Raw output adds no indentation or line breaks, so the saved text holds just what the tree holds.
constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

// Takes a decoded code point, not a byte, so multi-byte sequences must be put together first.
bool is_xml_char(uint32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The first fault of one node: its name, its value, its attributes.
std::optional<std::string> node_fault(const pugi::xml_node& n) {
    auto fault_in = [](const std::string& what, const char* text) -> std::optional<std::string> {
        if (auto f = find_non_xml_char(text)) return what + " holds " + describe(*f);
        return std::nullopt;
    };
    if (auto f = fault_in("the name", n.name())) return f;
    if (auto f = fault_in("the text", n.value())) return f;
    if (n.type() == pugi::node_comment) {
        const std::string_view v = n.value();
        // A final "-" would run into the closing mark and give "--->", which XML forbids just like
        // "--" inside the comment.
        if (v.find("--") != std::string_view::npos || (!v.empty() && v.back() == '-'))
            return std::string("the comment holds \"--\" or ends in \"-\"");
    }
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        if (auto f = fault_in("an attribute name", a.name())) return f;
        // Reached only after the attribute's name has passed, so the name can be quoted in the
        // message.
        if (auto f = fault_in("the attribute " + std::string(a.name()), a.value())) return f;
    }
    return std::nullopt;
}

// The element that a faulty node belongs to, for the message.
std::string element_of(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.parent();
    // A comment beside the root has no element above it, so the climb ends at null.
    if (!n) return "the document";
    const char* name = n.name();
    // The name may be the very thing at fault; then it is left out, so the message does not carry
    // the bad character.
    return find_non_xml_char(name) ? "an element" : "the element <" + std::string(name) + ">";
}

}  // namespace

// Decodes one UTF-8 sequence at a time and stops at the first fault, giving the offset of that
// sequence's first byte. The lead byte sets the length and the smallest code that needs it; a
// stray continuation byte or 0xFF matches no branch, keeps length 0 and counts as bad encoding.
std::optional<Xml_Char_Fault> find_non_xml_char(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        uint32_t c = 0;
        uint32_t least = 0;  // below this the form is overlong
        if (b0 < 0x80) {
            length = 1;
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            c = b0 & 0x1F;
            least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            c = b0 & 0x0F;
            least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            c = b0 & 0x07;
            least = 0x10000;
        }
        // The length is compared with the end of the text before any continuation byte is read, so
        // a sequence cut short is a fault, not a read past the end.
        bool valid = length > 0 && i + length <= s.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            valid = (b & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        // C0 80 decodes to 0, below its least value 0x80, and is refused as overlong. The lead
        // byte is reported because no valid character exists.
        if (!valid || c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return Xml_Char_Fault{i, b0, true};
        if (!is_xml_char(c)) return Xml_Char_Fault{i, c, false};
        i += length;
    }
    return std::nullopt;
}

std::string describe(const Xml_Char_Fault& fault) {
    // Must be tested first: code then holds a raw byte, which the branches below would present as
    // a character.
    if (fault.bad_encoding) return "bytes that are not UTF-8";
    if (fault.code < 0x20) return "the control code " + std::to_string(fault.code);
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(fault.code));
    return std::string("the character ") + hex;
}

std::string XmlNode::name() const { return wrap(node_).name(); }

bool XmlNode::is_element() const { return wrap(node_).type() == pugi::node_element; }

XmlNode XmlNode::child(std::string_view name) const {
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(c.internal_object());
    }
    return {};
}

std::vector<XmlNode> XmlNode::elements() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
    }
    return out;
}

// Counts down over elements only, so a comment between two elements does not shift the index; an
// index past the end gives a null node. Each call starts from the first child, so elements() is
// cheaper for visiting them all.
XmlNode XmlNode::element_at(size_t index) const {
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (index == 0) return XmlNode(c.internal_object());
        --index;
    }
    return {};
}

size_t XmlNode::element_count() const {
    size_t n = 0;
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) ++n;
    }
    return n;
}

std::optional<std::string> XmlNode::text() const {
    if (!node_) return std::nullopt;
    pugi::xml_node n = wrap(node_);
    if (n.type() != pugi::node_element) return std::nullopt;
    std::string out;
    // Text parts and CDATA are joined across comments: "a", a comment and "b" give "ab". An
    // element without content gives "", not an absent text.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) return std::nullopt;
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

// The default stands in only for absent text; an empty element still returns "".
std::string XmlNode::text_or(std::string_view default_value) const {
    auto t = text();
    return t ? *t : std::string(default_value);
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a = wrap(node_).first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> all;
    if (!node_) return all;
    for (pugi::xml_attribute a = wrap(node_).first_attribute(); a; a = a.next_attribute())
        all.emplace_back(a.name(), a.value());
    return all;
}

std::string XmlNode::attribute_or(std::string_view name, std::string_view default_value) const {
    auto a = attribute(name);
    return a ? *a : std::string(default_value);
}

XmlNode XmlNode::add_child(std::string_view name) {
    pugi::xml_node c = wrap(node_).append_child(std::string(name).c_str());
    return XmlNode(c.internal_object());
}

XmlNode XmlNode::add_child(std::string_view name, std::string_view text) {
    XmlNode c = add_child(name);
    c.set_text(text);
    return c;
}

// Removes all former children, elements and comments included, so handles to them must not be used
// afterwards. Empty text adds no node, and text() then still returns "".
void XmlNode::set_text(std::string_view text) {
    pugi::xml_node n = wrap(node_);
    while (n.first_child()) n.remove_child(n.first_child());
    if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

void XmlNode::set_attribute(std::string_view name, std::string_view value) {
    pugi::xml_node n = wrap(node_);
    const std::string key(name);
    // Looked up first so that setting a name again replaces its value; appending blindly would
    // create a duplicate attribute, which is not well-formed XML.
    pugi::xml_attribute a = n.attribute(key.c_str());
    if (!a) a = n.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defined here because the header only forward-declares the pugi type, and unique_ptr needs it
// complete to delete it.
XmlDocument::~XmlDocument() = default;

Status XmlDocument::load_file(const std::string& path) {
    auto bytes = read_file(path);
    if (!bytes) {
        // An unreadable file also empties the document, so after any failed load the former
        // content is gone.
        clear();
        return bytes.error();
    }
    return load_string(*bytes, path);
}

Status XmlDocument::load_string(std::string_view text, std::string_view source_name) {
    clear();
    pugi::xml_parse_result r = doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (!r) {
        // pugixml can keep the nodes parsed before the fault, so they are dropped; r is a separate
        // value and still describes the error.
        clear();
        int line = 1;
        for (ptrdiff_t i = 0; i < r.offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
            if (text[static_cast<size_t>(i)] == '\n') ++line;
        }
        std::string where = source_name.empty() ? std::string("The XML text") : "The file \"" + std::string(source_name) + "\"";
        return Error{where + " is not well-formed XML (line " + std::to_string(line) + ": " + r.description() + ")",
                     std::string(source_name), line};
    }
    return {};
}

void XmlDocument::clear() { doc_->reset(); }

XmlNode XmlDocument::root() const { return XmlNode(doc_->first_child().internal_object()); }

// Appends after whatever is there, so without a clear() first, root() would go on returning the
// older first node.
XmlNode XmlDocument::add_root(std::string_view name) {
    pugi::xml_node r = doc_->append_child(std::string(name).c_str());
    return XmlNode(r.internal_object());
}

void XmlDocument::add_comment(std::string_view text) {
    doc_->append_child(pugi::node_comment).set_value(std::string(text).c_str());
}

std::string XmlDocument::to_string() const {
    std::ostringstream out;
    doc_->save(out, "", kFormat, pugi::encoding_utf8);
    return out.str();
}

Status XmlDocument::check_writable() const {
    // Depth first, in document order, so the first fault is the one reported.
    pugi::xml_node n = doc_->first_child();
    while (n) {
        if (auto fault = node_fault(n))
            return Status::failure(element_of(n) + ": " + *fault + ", which XML cannot hold");
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        // The climb stops at the nearest ancestor with a next sibling. For a root holding b and c,
        // the visit goes root, b, c, then climbs past the document node to null, which ends the
        // loop.
        if (n) n = n.next_sibling();
    }
    return {};
}

Status XmlDocument::save_file(const std::string& path, FileAccess access) const {
    if (Status writable = check_writable(); !writable)
        return Status::failure("Cannot write file \"" + path + "\": " + writable.message());
    return write_file_atomically(path, to_string(), access);
}

}  // namespace platform
