// Command-line options of the benchmarks: `--name value`.
export function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
}

export function numberOption(name, fallback) {
  return Number(option(name, fallback));
}
