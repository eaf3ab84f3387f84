\\ The mixes of H holes with a total par of P and their counts, as CSV rows
\\ "a,b,c,count", the way a PARI/GP user would write it with binomial().
\\   echo "H=18; P=72; read(\"bench/lines.gp\")" | gp -q
print("par3,par4,par5,arrangements");
for(a = 0, H, b = 5*H - P - 2*a; c = H - a - b; if(b >= 0 && c >= 0, print(a, ",", b, ",", c, ",", binomial(H, a) * binomial(H - a, b))));
quit
