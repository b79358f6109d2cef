// Feeds the developer handoff packages listed in <cases.json> to real consumers of their
// files: Tailwind 3 and 4, PostCSS with css-tree's grammar, and Style Dictionary (css and js).
// Usage: GLYPHMERE_HANDOFF_NPM=<folder with node_modules> node consumers.mjs <cases.json> <scratch>
// The scratch folder lies inside the npm folder, so that Tailwind 4 resolves its import.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const npmFolder = process.env.GLYPHMERE_HANDOFF_NPM;
const requireNpm = createRequire(path.join(npmFolder, 'package.json'));
const postcss = requireNpm('postcss');
const tailwind3 = requireNpm('tailwindcss3');
const csstree = requireNpm('css-tree');
const { default: StyleDictionary } = await import(requireNpm.resolve('style-dictionary'));
const tailwind4Folder = path.join(npmFolder, 'node_modules', '@tailwindcss', 'cli');
const tailwind4Cli = path.join(tailwind4Folder, JSON.parse(readFileSync(path.join(tailwind4Folder, 'package.json'), 'utf8')).bin.tailwindcss);

const [casesFile, scratch] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
let failures = 0;
function check(condition, message) {
  if (!condition) {
    failures += 1;
    console.error('FAIL: ' + message);
  }
}

// The declarations of each rule whose selector is exactly `selector`, merged.
function declarationsOf(root, selector) {
  const found = {};
  root.walkRules((rule) => {
    if (rule.selector === selector) rule.walkDecls((decl) => { found[decl.prop] = decl.value; });
  });
  return found;
}

// Replaces var(--x) by the value of --x in `properties`, until none is left.
function substituted(value, properties) {
  for (let round = 0; round < 10 && value.includes('var('); round += 1) {
    value = value.replace(/var\((--[A-Za-z0-9-]+)\)/g, (whole, name) => {
      if (!(name in properties)) throw new Error('undefined custom property ' + name);
      return properties[name];
    });
  }
  return value;
}

// Every declaration of a style sheet must match css-tree's grammar once its var()
// references are replaced; @font-face descriptors are checked as descriptors.
function checkGrammar(css, what) {
  const root = postcss.parse(css, { from: what });
  const properties = {};
  root.walkDecls((decl) => { if (decl.prop.startsWith('--')) properties[decl.prop] = decl.value; });
  let checked = 0;
  root.walkDecls((decl) => {
    if (decl.prop.startsWith('--')) return;
    let value;
    try {
      value = substituted(decl.value, properties);
    } catch (error) {
      check(false, `${what}: ${decl.prop}: ${error.message}`);
      return;
    }
    const ast = csstree.parse(value, { context: 'value' });
    const inFontFace = decl.parent.type === 'atrule' && decl.parent.name === 'font-face';
    const match = inFontFace
      ? csstree.lexer.matchAtruleDescriptor('font-face', decl.prop, ast)
      : csstree.lexer.matchProperty(decl.prop, ast);
    check(match.error === null, `${what}: "${decl.prop}: ${value}" does not match the grammar: ${match.error && match.error.message}`);
    checked += 1;
  });
  check(checked > 0, `${what}: no declarations`);
}

for (const [index, c] of cases.entries()) {
  const read = (name) => readFileSync(path.join(c.folder, name), 'utf8');
  const label = `package ${index + 1}`;
  const page = c.keys.map((k) => `<p class="font-${k} text-${k}">x</p>`).join('\n');

  // Tailwind 3 as a PostCSS plugin, with the configuration fragment and raw content.
  const config = requireNpm(path.join(c.folder, 'tailwind.config.cjs'));
  const v3 = await postcss([tailwind3({ ...config, content: [{ raw: page, extension: 'html' }] })])
    .process('@tailwind utilities;', { from: undefined });
  const v3Root = postcss.parse(v3.css);

  // Tailwind 4's command line, compiling the theme against a one-line page.
  const work = path.join(scratch, `tailwind4-${index + 1}`);
  mkdirSync(work, { recursive: true });
  copyFileSync(path.join(c.folder, 'tailwind.theme.css'), path.join(work, 'tailwind.theme.css'));
  copyFileSync(path.join(c.folder, 'typography.css'), path.join(work, 'typography.css'));
  writeFileSync(path.join(work, 'page.html'), `<main>${page}</main>\n`);
  execFileSync(process.execPath, [tailwind4Cli, '-i', 'tailwind.theme.css', '-o', 'out.css'], {
    cwd: work, stdio: ['ignore', 'ignore', 'inherit'], timeout: 300000,
  });
  const v4Css = readFileSync(path.join(work, 'out.css'), 'utf8');
  const v4Root = postcss.parse(v4Css);

  for (const k of c.keys) {
    for (const [version, root] of [['3', v3Root], ['4', v4Root]]) {
      const font = declarationsOf(root, `.font-${k}`);
      check(font['font-family'] === `var(--${k}-font)`, `${label}: Tailwind ${version} .font-${k} is ${JSON.stringify(font)}`);
      const text = declarationsOf(root, `.text-${k}`);
      check(text['font-size'] === `var(--${k}-size)`, `${label}: Tailwind ${version} .text-${k} size is ${JSON.stringify(text)}`);
      for (const [property, value] of [['line-height', `var(--${k}-line-height)`], ['letter-spacing', `var(--${k}-tracking)`]]) {
        check((text[property] || '').includes(value), `${label}: Tailwind ${version} .text-${k} ${property} is ${text[property]}`);
      }
      check(/^(var\(--tw-font-weight, )?\d+(\.\d+)?\)?$/.test(text['font-weight'] || ''),
        `${label}: Tailwind ${version} .text-${k} font-weight is ${text['font-weight']}`);
    }
    check(Object.keys(declarationsOf(v4Root, `.gm-${k}`)).length > 0, `${label}: Tailwind 4 output lacks the imported .gm-${k}`);
  }

  // PostCSS and css-tree over the style sheet and the specimen's embedded copy.
  checkGrammar(read('typography.css'), `${label} typography.css`);
  const specimen = read('index.html');
  const style = /<style>([\s\S]*)<\/style>/.exec(specimen);
  check(style !== null, `${label}: index.html has no style element`);
  if (style) checkGrammar(style[1], `${label} index.html`);

  // Style Dictionary with its default settings (errors included) builds css and js from the
  // token file. A text it read as a reference to a missing token fails the build, so every
  // designer's text such as "{ type: true }" must sit where it resolves none.
  const tokens = JSON.parse(read('tokens.json'));
  const built = path.join(scratch, `style-dictionary-${index + 1}`);
  try {
    const sd = new StyleDictionary({
      tokens,
      platforms: {
        css: { transformGroup: 'css', buildPath: built + '/', files: [{ destination: 'variables.css', format: 'css/variables' }] },
        js: { transformGroup: 'js', buildPath: built + '/', files: [{ destination: 'tokens.js', format: 'javascript/es6' }] },
      },
    });
    await sd.buildAllPlatforms();
    const { allTokens } = await sd.getPlatformTokens('js');
    const paths = allTokens.map((token) => token.path.join('.')).sort();
    const expected = c.keys.map((k) => `typography.${k}`).sort();
    check(JSON.stringify(paths) === JSON.stringify(expected), `${label}: Style Dictionary tokens ${JSON.stringify(paths)}`);

    const variables = declarationsOf(postcss.parse(readFileSync(path.join(built, 'variables.css'), 'utf8')), ':root');
    for (const k of c.keys) {
      const value = tokens.typography[k].$value;
      const variable = variables[`--typography-${k}`] || '';
      // What a consumer reads: the variable is there and carries each of the token's values.
      const carried = ['fontFamily', 'fontSize', 'lineHeight', 'fontWeight']
        .filter((key) => value[key] !== undefined).map((key) => String(value[key]));
      check(variable !== '' && carried.every((part) => variable.includes(part)),
        `${label}: Style Dictionary css --typography-${k} is "${variable}" for ${JSON.stringify(value)}`);
    }
    check(Object.keys(variables).length === c.keys.length, `${label}: Style Dictionary css variables ${JSON.stringify(Object.keys(variables))}`);

    // The js module exports each token's value object as the file holds it.
    const sorted = (value) => JSON.stringify(value, (key, v) => (v && typeof v === 'object' && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) : v));
    const module = await import(pathToFileURL(path.join(built, 'tokens.js')).href);
    const exported = Object.values(module).map(sorted).sort();
    const values = c.keys.map((k) => sorted(tokens.typography[k].$value)).sort();
    check(JSON.stringify(exported) === JSON.stringify(values), `${label}: Style Dictionary js exports ${JSON.stringify(Object.keys(module))}`);
  } catch (error) {
    check(false, `${label}: Style Dictionary could not build the tokens: ${error.message}`);
  }
}

if (failures > 0) {
  console.error(`${failures} consumer checks failed`);
  process.exit(1);
}
console.log(`consumers accepted ${cases.length} packages`);
