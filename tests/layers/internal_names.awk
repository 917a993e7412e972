# Prints "NAME FILE" for every name a file gives internal linkage at the top
# of a namespace: what its unnamed namespaces declare (types, functions,
# constants, aliases), and the static functions and const or constexpr
# variables of any other namespace or of the file itself. Two files of one
# batch-built folder that print one name cannot share a batch.
#
# It reads the code as the project lays it out: a namespace opens on a line
# of its own ("namespace {", "namespace mq {") and what it declares starts
# at the left margin.
FNR == 1 { depth = 0; n = 0; incomment = 0 }
{
    code = WithoutCommentsAndTexts($0)
    if (n > 0 && depth == opened[n] && code ~ /^[A-Za-z_]/) Declaration(code, unnamed[n])
    if (code ~ /^[ \t]*(inline[ \t]+)?namespace[ \t]*([A-Za-z_][A-Za-z0-9_:]*[ \t]*)?\{[ \t]*$/) {
        ++n
        opened[n] = ++depth
        unnamed[n] = code ~ /namespace[ \t]*\{/ || (n > 1 && unnamed[n - 1])
        next
    }
    rest = code
    while (match(rest, /[{}]/)) {
        if (substr(rest, RSTART, 1) == "{") ++depth
        else {
            if (n > 0 && depth == opened[n]) --n
            --depth
        }
        rest = substr(rest, RSTART + 1)
    }
}

function WithoutCommentsAndTexts(line) {
    if (incomment) {
        if (!sub(/^([^*]|\*+[^*\/])*\*+\//, "", line)) return ""
        incomment = 0
    }
    gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
    gsub(/'([^'\\]|\\.)*'/, "''", line)
    gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, "", line)
    sub(/\/\/.*$/, "", line)
    if (sub(/\/\*.*$/, "", line)) incomment = 1
    return line
}

# The name a declaration at the top of a namespace introduces, printed when
# it has internal linkage there.
function Declaration(code, inUnnamed,   name, head) {
    if (code ~ /^(template|typename|namespace|using[ \t]+namespace|extern|friend|public|private|protected)([^A-Za-z0-9_]|$)/) return
    if (!inUnnamed && code !~ /^(static|const|constexpr)[ \t]/) return
    if (code ~ /^(struct|class|union|enum)[ \t]/) {
        if (code ~ /;[ \t]*$/ && code !~ /\{/) return  # declared here, defined elsewhere
        sub(/^(struct|class|union|enum)[ \t]+((class|struct)[ \t]+)?/, "", code)
        match(code, /^[A-Za-z_][A-Za-z0-9_]*/)
        name = substr(code, RSTART, RLENGTH)
    } else if (code ~ /^using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/) {
        sub(/^using[ \t]+/, "", code)
        match(code, /^[A-Za-z_][A-Za-z0-9_]*/)
        name = substr(code, RSTART, RLENGTH)
    } else {
        if (!match(code, /[(={\[;]/)) return
        head = substr(code, 1, RSTART - 1)
        sub(/[ \t]+$/, "", head)
        if (!match(head, /[A-Za-z_][A-Za-z0-9_:~]*$/)) return
        name = substr(head, RSTART, RLENGTH)
        # A member's definition, an operator, or GoogleTest's PrintTo: the
        # last two are overloads told apart by the type they take.
        if (name ~ /::|^operator|^PrintTo$/) return
        if (!inUnnamed && substr(code, RSTART + RLENGTH) ~ /^[ \t]*\(/ && code !~ /^static/) return  # a constexpr function
    }
    if (name ~ /^[A-Z][A-Z0-9_]*$/ && code ~ /^[A-Z]/) return  # a macro's use, such as TEST(...)
    if (name != "") print name, FILENAME
}
