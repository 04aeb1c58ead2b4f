"""Reads documents framed as '<length>\n<bytes>' from stdin and answers one line each: REJECT, or
ACCEPT and the hex of the tree written in the library's own format (attributes in name order,
one space of indentation per level, '"', '&' and '<' escaped). The reference parser is expat."""
import sys
import xml.parsers.expat


def escape(value):
    return value.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def written(node, depth, out):
    name, attributes, children = node
    out.append(" " * depth + "<" + name)
    for key in sorted(attributes):
        out.append(" %s=\"%s\"" % (key, escape(attributes[key])))
    if not children:
        out.append("/>\n")
        return
    out.append(">\n")
    for child in children:
        written(child, depth + 1, out)
    out.append(" " * depth + "</" + name + ">\n")


def canonical(data):
    parser = xml.parsers.expat.ParserCreate()
    open_elements, roots = [], []

    def start(name, attributes):
        node = (name, attributes, [])
        (open_elements[-1][2] if open_elements else roots).append(node)
        open_elements.append(node)

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda name: open_elements.pop()
    parser.Parse(data, True)
    out = []
    written(roots[0], 0, out)
    return "".join(out)


def main():
    source = sys.stdin.buffer
    while True:
        header = source.readline()
        if not header:
            break
        data = source.read(int(header))
        try:
            print("ACCEPT " + canonical(data).encode("ascii").hex())
        except xml.parsers.expat.ExpatError:
            print("REJECT")


main()
