/*
 * Decides whether SVG bytes keep to a small set of elements and attributes, and renders those that
 * do. allows() feeds the bytes to a libxml2 push parser whose callbacks share one Validator; the
 * first callback to object clears valid and stops the parser, and the answer needs both that flag
 * and well-formed XML. plainImage() puts size, encoding and declaration checks in front of it and
 * calls the renderer only after allows() has agreed.
 */
#include "platform/SvgValidation.hpp"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <string>

#include "platform/ImageDecoding.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::SvgValidation {

namespace {

// Compared with the name as written, case and prefix included, so "svg:rect" is refused although
// "rect" is listed.
constexpr std::array<std::string_view, 15> allowedElements = {
    "svg",     "g",    "path", "rect",     "circle", "ellipse", "line",    "polyline",
    "polygon", "defs", "use",  "clipPath", "title",  "desc",    "metadata"};

// The state the callbacks share through the context pointer. count only grows, while depth falls
// again at each end tag.
struct Validator {
    xmlParserCtxtPtr parser = nullptr;
    bool valid = true;
    int count = 0;
    int depth = 0;

    void refuse() {
        // The flag is what allows() reads in the end; stopping the parser just saves going through
        // the rest.
        valid = false;
        if (parser) xmlStopParser(parser);
    }
};

std::string asText(const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// A name as written: the prefix, a colon and the local name.
std::string writtenName(const xmlChar* prefix, const xmlChar* localName) {
    return prefix ? asText(prefix) + ":" + asText(localName) : asText(localName);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // Only ASCII letters change, whatever the locale, and the bytes of longer UTF-8 characters
        // are left alone.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "url(#" + one or more of a–z, 0–9, "_", "-" + ")", and nothing else.
bool localUrl(std::string_view value) {
    // Seven is the shortest match: "url(#a)" leaves the identifier "a", while "url(#)" has six
    // characters and no identifier.
    if (!startsWith(value, "url(#") || !endsWith(value, ")") || value.size() < 7) return false;
    const std::string_view identifier = value.substr(5, value.size() - 6);
    return std::all_of(identifier.begin(), identifier.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Without entity substitution libxml2 hands an attribute's "&" over as "&#38;" (every other
// reference arrives decoded); this gives the value as written after decoding.
std::string decodedValue(const xmlChar* begin, const xmlChar* end) {
    const std::string raw(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
    std::string value;
    value.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        // The output is not scanned again, so "&#38;#38;" becomes "&#38;" and is not decoded
        // twice.
        if (raw.compare(at, 5, "&#38;") == 0) {
            value += '&';
            at += 5;
        } else {
            value += raw[at++];
        }
    }
    return value;
}

bool attributeAllowed(const std::string& name, const std::string& value) {
    // The searches below use the lower-case copy, so "URL(" or "Data:" is found as well.
    const std::string lower = lowered(value);
    auto holds = [&lower](std::string_view piece) { return lower.find(piece) != std::string::npos; };
    const bool namespaceDeclaration = startsWith(name, "xmlns");
    if (startsWith(lowered(name), "on")) return false;
    // The ending covers both "href" and "xlink:href". An empty value is refused too, as it does
    // not begin with "#".
    if (endsWith(name, "href") && !startsWith(value, "#")) return false;
    // Declarations are exempt because the SVG namespace name itself begins with "http:".
    if (!namespaceDeclaration && (holds("http:") || holds("https:"))) return false;
    if (holds("file:") || holds("data:") || holds("@import")) return false;
    // localUrl gets the lower-case copy, so "url(#Clip1)" passes for clip-path. A value with two
    // references fails, because the text between the outer parentheses then contains a ")".
    if (holds("url(") && (name != "clip-path" || !localUrl(lower))) return false;
    // CSS escapes could spell url( or @import past the checks above.
    if (value.find('\\') != std::string::npos) return false;
    return true;
}

void onStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                    int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                    const xmlChar** attributes) {
    auto* validator = static_cast<Validator*>(context);
    if (!validator->valid) return;
    ++validator->count;
    ++validator->depth;
    const std::string name = writtenName(prefix, localName);
    // Both counters already include this element, so exactly maximumElements elements and
    // maximumDepth levels are still accepted.
    if (std::find(allowedElements.begin(), allowedElements.end(), name) == allowedElements.end() ||
        validator->count > maximumElements || validator->depth > maximumDepth)
        return validator->refuse();
    // Namespace declarations are attributes as written ("xmlns", "xmlns:prefix").
    for (int i = 0; i < namespaceCount; ++i) {
        // libxml2 reports declarations apart from the other attributes, as pairs of prefix and
        // URI; a null prefix stands for the default namespace.
        const std::string declared = namespaces[2 * i] ? "xmlns:" + asText(namespaces[2 * i]) : "xmlns";
        if (!attributeAllowed(declared, asText(namespaces[2 * i + 1]))) return validator->refuse();
    }
    // Five pointers per attribute: local name, prefix, URI, value start, value end.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        // The value is a range inside the parser's buffer and not a terminated string, hence the
        // two pointers.
        if (!attributeAllowed(writtenName(attribute[1], attribute[0]),
                              decodedValue(attribute[3], attribute[4])))
            return validator->refuse();
    }
}

void onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    --static_cast<Validator*>(context)->depth;
}

// librsvg follows xml-stylesheet instructions, so none is let through.
void onProcessingInstruction(void* context, const xmlChar*, const xmlChar*) {
    static_cast<Validator*>(context)->refuse();
}

void onInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    // Runs for a DOCTYPE, so a document that has one is refused even if it declares nothing.
    static_cast<Validator*>(context)->refuse();
}

void onEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    static_cast<Validator*>(context)->refuse();
}

void onMessage(void*, const char*, ...) {}
void onStructuredError(void*, xmlErrorPtr) {}

}  // namespace

bool allows(std::string_view bytes) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;

    xmlSAXHandler handler{};
    // Without this mark libxml2 ignores the namespace-aware element callbacks set below, and no
    // element would be checked.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = onStartElement;
    handler.endElementNs = onEndElement;
    handler.processingInstruction = onProcessingInstruction;
    handler.internalSubset = onInternalSubset;
    handler.externalSubset = onInternalSubset;
    handler.entityDecl = onEntityDeclaration;
    // Nothing reaches the console.
    handler.warning = onMessage;
    handler.error = onMessage;
    handler.fatalError = onMessage;
    handler.serror = onStructuredError;

    Validator validator;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&handler, &validator, nullptr, 0, nullptr);
    if (!parser) return false;
    // Known only after the context has been created; no bytes were passed to that call, so no
    // callback needs it earlier.
    validator.parser = parser;
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    // Fed in pieces: the push parser refuses more than 10,000,000 unparsed bytes at once.
    constexpr std::size_t piece = 262'144;
    int status = 0;
    // 600,000 bytes go in as 262,144, 262,144 and 75,712, the third marked as last. Empty input
    // still makes one call with length 0 and the end mark, which the parser reports as not well
    // formed.
    for (std::size_t at = 0; status == 0 && validator.valid;) {
        const std::size_t length = std::min(piece, bytes.size() - at);
        const bool last = at + length == bytes.size();
        status = xmlParseChunk(parser, bytes.data() + at, static_cast<int>(length), last);
        at += length;
        if (last) break;
    }
    // Read before the context is freed, as the flag lives in it.
    const bool wellFormed = status == 0 && parser->wellFormed != 0;
    xmlFreeParserCtxt(parser);
    return wellFormed && validator.valid;
}

PlainImageResult plainImage(std::string_view bytes, int longestSide) {
    // Checked first, so that the scan and the upper-case copy below work on a bounded size.
    if (bytes.size() > maximumBytes) return {PlainImage::notPlain, {}};
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(bytes, at);
        if (!step.scalar) return {PlainImage::notPlain, {}};
        at += step.bytes;
    }
    // Serves the search alone; the original bytes are what gets parsed and rendered. The search
    // also finds these words inside comments or text, and answers notPlain where allows() alone
    // would lead to unsupported.
    std::string upper(bytes);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    if (upper.find("<!DOCTYPE") != std::string::npos || upper.find("<!ENTITY") != std::string::npos)
        return {PlainImage::notPlain, {}};
    // Empty input gets this far and is refused here, so it counts as unsupported and not as
    // notPlain.
    if (!allows(bytes)) return {PlainImage::unsupported, {}};
    ImageDecoding::SvgResult rendered = ImageDecoding::renderSvg(bytes, longestSide);
    switch (rendered.outcome) {
        case ImageDecoding::SvgRendering::rendered:
            return {PlainImage::rendered, std::move(rendered.image)};
        case ImageDecoding::SvgRendering::unloadable:
        case ImageDecoding::SvgRendering::unsized:
            return {PlainImage::unsupported, {}};
        case ImageDecoding::SvgRendering::noCanvas:
            // Leaves the switch for the return below, which reports a missing canvas apart from a
            // fault in the image.
            break;
    }
    return {PlainImage::noCanvas, {}};
}

}  // namespace glyphmere::SvgValidation
