/*
 * Converts between macro.xml documents and MacroFileContents with pugixml. One attribute table
 * drives both reading and writing of the settings, so both use the same names in the same order.
 * Reading is lenient and visits every child element, whatever its name. Writing builds a fresh
 * document and serialises it into a string through a pugi writer, and the group exchange files
 * reuse the group helpers and that serialiser.
 */
#include "files/MacroFile.h"

#include "files/NumberText.h"
#include "files/XmlFile.h"

namespace kb {
namespace {

// The settings' attributes in file order (playmode before period).
struct SettingsAttribute {
  const char* name;
  // A pointer to member lets one table entry both read a field (readSettings) and write it
  // (writeMacroDocument).
  std::int32_t MacroRecordParam::*field;
};

constexpr SettingsAttribute kSettingsAttributes[] = {
    {"page", &MacroRecordParam::page},           {"gpsel", &MacroRecordParam::gpsel},
    {"singlekey", &MacroRecordParam::singlekey}, {"funcsel", &MacroRecordParam::funcsel},
    {"cmbtype", &MacroRecordParam::cmbtype},     {"cmbsel", &MacroRecordParam::cmbsel},
    {"dlmode", &MacroRecordParam::dlmode},       {"playmode", &MacroRecordParam::playmode},
    {"period", &MacroRecordParam::period},
};

std::int32_t signedAttribute(const pugi::xml_node& element, const char* name) {
  return readLong(attributeText(element, name), 10);
}

// Items are written with an unsigned cast (see appendMacroGroup), so their fields are read with
// the wrapping reader so that the unsigned text returns the original signed value.
std::int32_t wrappedAttribute(const pugi::xml_node& element, const char* name) {
  return readWrappedLong(attributeText(element, name));
}

template <class Visit>
void forEachChildElement(const pugi::xml_node& parent, Visit visit) {
  // Skips text and comment nodes, so the indentation whitespace between elements never turns into
  // a group or an item.
  for (const pugi::xml_node& child : parent.children())
    if (child.type() == pugi::node_element) visit(child);
}

// Each settings field is filled from the attribute the table names for it.
MacroRecordParam readSettings(const pugi::xml_node& record) {
  MacroRecordParam settings;
  for (const SettingsAttribute& attribute : kSettingsAttributes)
    settings.*attribute.field = signedAttribute(record, attribute.name);
  return settings;
}

MacroRecordGpItem readItem(const pugi::xml_node& item) {
  return {wrappedAttribute(item, "code"), wrappedAttribute(item, "state"),
          wrappedAttribute(item, "delay"), std::string(attributeText(item, "name"))};
}

class StringWriter final : public pugi::xml_writer {
 public:
  // pugi may call write several times while saving, once for each chunk, so every chunk is
  // appended instead of replacing the text.
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

}  // namespace

MacroGroupContents readMacroGroup(const pugi::xml_node& group) {
  MacroGroupContents contents;
  contents.info = {signedAttribute(group, "id"), signedAttribute(group, "repeat"),
                   std::string(attributeText(group, "name"))};
  forEachChildElement(
      group, [&](const pugi::xml_node& item) { contents.items.push_back(readItem(item)); });
  return contents;
}

void appendMacroGroup(pugi::xml_node& parent, const MacroGroupContents& group) {
  // The attributes are written in the order of the file layout (id, repeat, name; then name, code,
  // delay, state). Reading looks attributes up by name, so this order only shapes the text.
  pugi::xml_node element = parent.append_child("group");
  element.append_attribute("id") = group.info.id;
  element.append_attribute("repeat") = group.info.repeat;
  element.append_attribute("name") = group.info.name.c_str();
  for (const MacroRecordGpItem& item : group.items) {
    pugi::xml_node itemElement = element.append_child("item");
    itemElement.append_attribute("name") = item.name.c_str();
    // The cast writes negative values in their unsigned 32-bit form, which the wrapping reader
    // maps back.
    itemElement.append_attribute("code") = static_cast<unsigned int>(item.code);
    itemElement.append_attribute("delay") = static_cast<unsigned int>(item.delay);
    itemElement.append_attribute("state") = static_cast<unsigned int>(item.state);
  }
}

std::string macroDocumentText(const pugi::xml_document& document) {
  StringWriter writer;
  // Indents with one tab per level and writes the XML declaration. Without format_write_bom the
  // UTF-8 output has no byte-order mark.
  document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  return std::move(writer.text);
}

MacroFileContents readMacroDocument(const pugi::xml_document& document) {
  // When there is no record, this is a null node, and a null node has no children, so the result
  // holds no groups.
  const pugi::xml_node record = document.child("record");
  MacroFileContents contents;
  contents.settings = readSettings(record);
  forEachChildElement(record, [&](const pugi::xml_node& group) {
    contents.groups.push_back(readMacroGroup(group));
  });
  return contents;
}

std::string writeMacroDocument(const MacroFileContents& contents) {
  pugi::xml_document document;
  pugi::xml_node record = document.append_child("record");
  for (const SettingsAttribute& attribute : kSettingsAttributes)
    record.append_attribute(attribute.name) = contents.settings.*attribute.field;
  for (const MacroGroupContents& group : contents.groups) appendMacroGroup(record, group);
  return macroDocumentText(document);
}

}  // namespace kb
