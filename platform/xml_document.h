#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/result.h"

namespace pugi {
class xml_document;
class xml_node_struct;
}  // namespace pugi

namespace platform {

// A character that an XML 1.0 document cannot hold: a control code other than
// tab, LF and CR, U+FFFE, U+FFFF, or bytes that are no UTF-8 (a surrogate's
// encoding and overlong forms included).
struct Xml_Char_Fault {
    size_t offset = 0;  // in bytes
    uint32_t code = 0;  // the character; the first byte when bad_encoding
    bool bad_encoding = false;
};
std::optional<Xml_Char_Fault> find_non_xml_char(std::string_view utf8);
// How a message names the fault ("the control code 1", "the character U+FFFE",
// "bytes that are not UTF-8"), never quoting the text around it.
std::string describe(const Xml_Char_Fault& fault);

// One node of an XmlDocument; a null node answers every question with "absent",
// so a chain of look-ups never needs a check in between.
class XmlNode {
public:
    XmlNode() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }
    std::string name() const;
    bool is_element() const;

    // The first child element of exactly this (case-sensitive) name.
    XmlNode child(std::string_view name) const;
    // Child elements by position (comments and texts are not counted).
    std::vector<XmlNode> elements() const;
    XmlNode element_at(size_t index) const;
    size_t element_count() const;

    // The element's own text. Absent for a null node and for an element that
    // holds elements of its own (such a node has no single text to give).
    std::optional<std::string> text() const;
    std::string text_or(std::string_view default_value) const;
    // Text of the named child element.
    std::optional<std::string> child_text(std::string_view name) const { return child(name).text(); }

    // Absent attribute: nullopt; present but empty: "".
    std::optional<std::string> attribute(std::string_view name) const;
    std::string attribute_or(std::string_view name, std::string_view default_value) const;
    // Every attribute as name and value, in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Writing.
    XmlNode add_child(std::string_view name);
    XmlNode add_child(std::string_view name, std::string_view text);
    void set_text(std::string_view text);
    void set_attribute(std::string_view name, std::string_view value);

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

// The DOM through which every project file, the settings file and the update
// job are read and written. Files are UTF-8 without a declaration; the first
// node of a loaded document is its root, whatever kind of node it is.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Loading replaces the whole document. A file that is not well-formed gives
    // an error naming it and the line, and leaves the document empty.
    Status load_file(const std::string& path);
    Status load_string(std::string_view text, std::string_view source_name = "");

    void clear();
    // The first node: the root element of the files we write, or whatever
    // node a foreign file starts with.
    XmlNode root() const;

    // Writing: clear, add the root, then the comment that follows it.
    XmlNode add_root(std::string_view name);
    void add_comment(std::string_view text);

    std::string to_string() const;
    // Refuses, naming the element, a document that would not be well-formed XML:
    // a name, text, attribute or comment holding what XML 1.0 forbids.
    Status check_writable() const;
    // Writes nothing unless check_writable() passes.
    Status save_file(const std::string& path, FileAccess access = FileAccess::Normal) const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace platform
