# Sourced by the check-run scripts: normalise reads a check run's standard output and writes it
# with what changes from run to run replaced.
# The measured times of the vector checks' "PERF: " lines read as "N", those of the design
# checks' lines as "<ms>" and "<s>", the three of the long-text stress line as one "<s>".
# The artwork suite's folder reads as "<folder>", its traced points and anchors as "P → A".
normalise() {
    sed -E -e '/^PERF: (100 dense|select )/s/[0-9]+\.[0-9]{3} ms/N ms/g' -e 's/^(PERF: 8-level, 16-way empty component validation )[0-9]+\.[0-9]{3} ms$/\1<ms> ms/' \
        -e 's/^(STRESS CURVE: 30,000 → [0-9]+ anchors, )[0-9]+\.[0-9]{3}(s, IoU (1|0\.9[89][0-9]*))$/\1<s>\2/' \
        -e 's/^(STRESS TEXT: 200,000 characters, width scan )[0-9]+\.[0-9]{3}s, full board [0-9]+\.[0-9]{3}s, 20 cached reads [0-9]+\.[0-9]{3}s$/\1<s>/' \
        -e 's#^(Wrote artwork import fixtures to ).*/quillnest-artwork-[0-9A-F-]{36}$#\1<folder>#' \
        -e 's/^((ARTWORK (GLYPH|EDGE) [^:]+|COARSE A): )[0-9]+ → [0-9]+/\1P → A/' \
        -e 's#^(PASS: starter Latin proposals, .* export\. )/.*/glyphmere-starter-specimen\.svg$#\1<specimen>#'
}
