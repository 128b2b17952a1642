#pragma once

class QString;

// Run in a child process ("--growth"): goes through "&Valider" and "&Retour"
// many times with clicks on the real widgets and prints the growth of the
// process's memory per round trip.
int runGrowthProbe();

// Runs the probe in a fresh process from the benchmark program and prints it
// with its goal.
void printGrowth(const QString& program);
