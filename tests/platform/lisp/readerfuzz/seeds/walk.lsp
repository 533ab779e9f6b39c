; Moves every line to layer B.
(defun c:walk (/ e d n)
  (setq e (entnext) n 0)
  (while e
    (setq d (entget e))
    (if (= (cdr (assoc 0 d)) "LINE")
      (progn (entmod (subst (cons 8 "B") (assoc 8 d) d)) (setq n (1+ n))))
    (setq e (entnext e)))
  (princ (strcat "\nMoved " (itoa n) " lines."))
  (princ))
