// Times espresso's minimisation in-process: loads the package, reads a PLA file, then runs the
// minimisation call alone RUNS times and prints the best time in milliseconds and the number of
// products of the result.  node espresso_temps.js MODULE_DIR PLA RUNS
const espresso = require(process.argv[2]);
const pla = require('fs').readFileSync(process.argv[3], 'utf8').split('\n').filter((l) => l.length > 0);
const runs = Number(process.argv[4] || 5);
let best = Infinity;
let produits = 0;
for (let r = 0; r < runs; ++r) {
    const debut = process.hrtime.bigint();
    const resultat = espresso.minimize(pla);
    const ms = Number(process.hrtime.bigint() - debut) / 1e6;
    if (ms < best) best = ms;
    produits = resultat.length;
}
console.log(best.toFixed(2), produits);
