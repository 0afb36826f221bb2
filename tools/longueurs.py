#!/usr/bin/env python3
"""Line counts of C++ source files: each file's lines, its longest function, its classes.

    tools/longueurs.py [--rev COMMIT] [--plus N] [--markdown] FILE...

A function is counted from the first line of its declaration to its closing brace; lambdas and
local classes count with the function that holds them. A class is counted from its `class` or
`struct` line to its closing brace. With --rev the files are read as they were at COMMIT (git
show), a file absent there being left out. --plus N lists every function of more than N lines.
--markdown prints a Markdown table, one row per file.

The reading is lexical, not a compiler's: comments, strings and preprocessor lines are blanked,
then braces are matched. A brace opens a function body when the text before it at the same
level holds a parenthesis and no `=` before it (not an initialiser, not a control statement).
"""
import argparse
import re
import subprocess
import sys

CONTROLE = {"if", "for", "while", "switch", "catch", "do", "else", "try", "return"}


def blanchir(texte):
    """The text with comments, string and character literals and preprocessor lines as spaces,
    newlines kept, so that positions and line numbers stay."""
    sortie = []
    i, n = 0, len(texte)
    debut_ligne = True
    while i < n:
        c = texte[i]
        if debut_ligne and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and texte[i] != "\n":
                if texte[i] == "\\" and i + 1 < n and texte[i + 1] == "\n":
                    sortie.append(" \n")
                    i += 2
                    continue
                sortie.append(" ")
                i += 1
            continue
        if c == "/" and texte.startswith("//", i):
            while i < n and texte[i] != "\n":
                sortie.append(" ")
                i += 1
            continue
        if c == "/" and texte.startswith("/*", i):
            fin = texte.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            sortie.append(re.sub(r"[^\n]", " ", texte[i:fin]))
            i = fin
            continue
        if c == "R" and texte.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', texte[i:])
            if m:
                fin = texte.find(")" + m.group(1) + '"', i)
                fin = n if fin < 0 else fin + len(m.group(1)) + 2
                sortie.append(re.sub(r"[^\n]", " ", texte[i:fin]))
                i = fin
                continue
        if c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and texte[i - 1].isalnum():
                sortie.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and texte[j] != c and texte[j] != "\n":
                j += 2 if texte[j] == "\\" else 1
            sortie.append(" " * (min(j + 1, n) - i))
            i = j + 1
            continue
        sortie.append(c)
        debut_ligne = c == "\n" or (debut_ligne and c in " \t")
        i += 1
    return "".join(sortie)


def nom_de(entete):
    """The name declared by a function's header: the qualified identifier before its first
    parenthesis that is not a template's or an attribute's."""
    profondeur = 0
    for i, c in enumerate(entete):
        if c == "<":
            profondeur += 1
        elif c == ">":
            profondeur = max(0, profondeur - 1)
        elif c == "(" and profondeur == 0:
            m = re.search(r"((?:[A-Za-z_]\w*\s*::\s*)*~?(?:operator\s*\S+?|[A-Za-z_]\w*))\s*$", entete[:i])
            if m:
                return re.sub(r"\s+", "", m.group(1))
    return "?"


def analyser(texte):
    """(functions, classes) of a source text: lists of (name, first line, lines)."""
    propre = blanchir(texte)
    ligne_de = [0] * (len(propre) + 1)
    ligne = 1
    for i, c in enumerate(propre):
        ligne_de[i] = ligne
        if c == "\n":
            ligne += 1
    ligne_de[len(propre)] = ligne
    fonctions, classes = [], []
    # Each open brace: (kind, name, position where its header starts).
    pile = []
    debut_entete = 0  # where the text before the next brace, at the current level, starts
    parentheses = 0
    for i, c in enumerate(propre):
        if c == "(":
            parentheses += 1
        elif c == ")":
            parentheses -= 1
        if parentheses > 0:
            continue
        dans_fonction = any(genre == "fonction" for genre, _, _ in pile)
        if c == "{":
            entete = propre[debut_entete:i]
            mots = re.findall(r"[A-Za-z_]\w*", entete)
            if dans_fonction:
                genre = "bloc"
            elif re.search(r"\b(class|struct|union)\b", entete) and "(" not in entete.split("{")[0]:
                genre = "classe"
            elif re.search(r"\b(namespace|enum|extern)\b", entete) and "(" not in entete:
                genre = "espace"
            elif "(" in entete and "=" not in entete.split("(")[0] and not (set(mots[:1]) & CONTROLE):
                genre = "fonction"
            else:
                genre = "bloc"
            debut = debut_entete + len(entete) - len(entete.lstrip())
            nom = nom_de(entete) if genre == "fonction" else (mots[-1] if mots else "?")
            pile.append((genre, nom, debut))
            debut_entete = i + 1
        elif c == "}":
            if pile:
                genre, nom, debut = pile.pop()
                lignes = ligne_de[i] - ligne_de[debut] + 1
                if genre == "fonction":
                    fonctions.append((nom, ligne_de[debut], lignes))
                elif genre == "classe":
                    classes.append((nom, ligne_de[debut], lignes))
            debut_entete = i + 1
        elif c == ";" or (c == ":" and re.search(r"\b(public|private|protected)\s*$", propre[debut_entete:i])):
            debut_entete = i + 1
    fonctions.sort(key=lambda f: f[1])
    classes.sort(key=lambda f: f[1])
    return fonctions, classes


def lire(chemin, rev):
    if rev is None:
        with open(chemin, encoding="utf-8") as f:
            return f.read()
    r = subprocess.run(["git", "show", f"{rev}:{chemin}"], capture_output=True, text=True)
    return r.stdout if r.returncode == 0 else None


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--rev")
    p.add_argument("--plus", type=int)
    p.add_argument("--markdown", action="store_true")
    p.add_argument("fichiers", nargs="+")
    args = p.parse_args()
    total = 0
    if args.markdown:
        print("| file | lines | functions | longest function (lines) | largest class (lines) |")
        print("|---|---:|---:|---|---|")
    for chemin in args.fichiers:
        texte = lire(chemin, args.rev)
        if texte is None:
            continue
        nb = texte.count("\n") + (0 if texte.endswith("\n") or not texte else 1)
        total += nb
        fonctions, classes = analyser(texte)
        plus_longue = max(fonctions, key=lambda f: f[2], default=None)
        grande = max(classes, key=lambda f: f[2], default=None)
        lf = f"`{plus_longue[0]}` ({plus_longue[2]})" if plus_longue else "—"
        lc = f"`{grande[0]}` ({grande[2]})" if grande else "—"
        if args.markdown:
            print(f"| `{chemin}` | {nb} | {len(fonctions)} | {lf} | {lc} |")
        else:
            print(f"{chemin}: {nb} lines, {len(fonctions)} functions, longest {lf}, largest class {lc}")
        if args.plus is not None:
            for nom, debut, lignes in fonctions:
                if lignes > args.plus:
                    print(f"    {chemin}:{debut}: {nom} {lignes}")
    if args.markdown:
        print(f"| total | {total} | | | |")
    else:
        print(f"total: {total} lines")


if __name__ == "__main__":
    sys.exit(main())
